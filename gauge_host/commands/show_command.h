// show_command.h: gauge-host show -- a gauge module, or a panel
// configuration's window with every gauge it places, in a live preview
// window until the window is closed.
#pragma once

#include "gauge_host/command_line/command_line.h"

class CallGate;

// Exit status: ExitOk when the window was closed (the gauges killed, the
// modules freed); ExitBadInput when what was named cannot be shown, or a
// call into a module hung.
int ShowCommand(const Options& options, CallGate* gate);
