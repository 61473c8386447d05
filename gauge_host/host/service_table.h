// service_table.h: the panel services a gauge module calls -- the table
// the loader stores in the module's ImportTable -- and the host they reach.
//
// One host is active at a time: while a host's call into its module is
// under way, that host (ActiveHost) -- a module placed several times then
// serves the placement whose routine is running; between calls, the one
// most recently started, until it stops. Every service reaches the active
// host, and serves an element-list call only when the element passed is
// one of its gauge's roots (the host warns of any other). A call of a slot
// the host does not offer ends the program with one line and ExitBadInput.
#pragma once

#include "panel_interface/gauges.h"

class PanelHost;

HostPanelService* PanelServiceTable();

// The host the services reach; null when none is started.
PanelHost* ActivePanelHost();
// For PanelHost alone.
void SetActivePanelHost(PanelHost* host);

// Makes host the active one while it lives, then gives back the one before.
class ActiveHost {
public:
    explicit ActiveHost(PanelHost* host) : previous_(ActivePanelHost()) { SetActivePanelHost(host); }
    ~ActiveHost() { SetActivePanelHost(previous_); }
    ActiveHost(const ActiveHost&) = delete;
    ActiveHost& operator=(const ActiveHost&) = delete;

private:
    PanelHost* previous_;
};
