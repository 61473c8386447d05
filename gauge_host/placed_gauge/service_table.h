// service_table.h: the panel services a gauge module calls -- the table
// the loader stores in the module's ImportTable.
//
// Every service reaches the active host (ActivePlacedGauge, placed_gauge.h),
// and serves an element-list call only when the element passed is one of
// its gauge's roots (the host warns of any other). A call of a slot the
// host does not offer ends the program with one line and ExitBadInput.
#pragma once

#include "panel_interface/gauges.h"

HostPanelService* PanelServiceTable();
