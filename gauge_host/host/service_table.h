// service_table.h: the panel services a gauge module calls -- the table
// the loader stores in the module's ImportTable -- and the host they reach.
//
// One host is active at a time: the one most recently started, until it
// stops. Every service reaches that host, and serves an element-list call
// only when the element passed is one of its gauge's roots (the host warns
// of any other). A call of a slot the host does not offer ends the program
// with one line and ExitBadInput.
#pragma once

#include "host/gauges.h"

class PanelHost;

HostPanelService* PanelServiceTable();

// The host the services reach; null when none is started.
PanelHost* ActivePanelHost();
// For PanelHost's Start and Stop alone.
void SetActivePanelHost(PanelHost* host);
