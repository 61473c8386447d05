// panel_choice.h: the window a command on a panel configuration works on,
// from the command line's words -- the file, --window, --gauges: the file
// read, every placement resolved through the platform's PanelSources, the
// window chosen. What `run` and `snapshot` do first, and the live window
// on every reading of the file.
//
// Usage:
//   PanelConfig panel;
//   size_t window;
//   if (!ReadPanelWindow(options.module, options.window, options.gauges, &sources, &panel, &window, &error))
//       return Refuse(error);  // unreadable, or no such window: exit 2
//   PanelSession session(load_module, view);  // panel_session.h
//   if (!session.Open(panel, window, &error)) ...
//
// The panel's problems stay in panel.problems: those that keep the window
// from being placed are what Open refuses it with, and the rest a command
// shows as warnings.
#pragma once

#include <stddef.h>

#include <string>

#include "gauge_host/panel/panel_config.h"
#include "gauge_host/panel/panel_resolution.h"

bool ReadPanelWindow(const std::string& path, const std::string& window_choice, const std::string& gauges_folder,
                     PanelSources* sources, PanelConfig* panel, size_t* window, std::string* error);
