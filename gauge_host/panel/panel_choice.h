// panel_choice.h: the window a command works on, from the command line's
// words: a panel configuration's -- the file read, every placement
// resolved through the platform's PanelSources, the window chosen by
// --window -- or a module's gauge alone, a window of one placement. What
// `run`, `snapshot` and `show` do first, and the live window on every
// reading of its files.
//
// Usage:
//   PanelConfig panel;
//   size_t window;
//   if (!ReadStageWindow(options.stage, &sources, &panel, &window, &error))
//       return Refuse(error);  // unreadable, or no such window: exit 2
//   Stage stage(panel, window, load_module, view);  // stage.h
//   if (!stage.Open(&error)) ...
//
// A panel's problems stay in panel.problems: those that keep the window
// from being placed are what Open refuses it with, and the rest a command
// shows as warnings.
#pragma once

#include <stddef.h>

#include <string>

#include "gauge_host/panel/panel_config.h"
#include "gauge_host/panel/panel_resolution.h"

// What a command names to run: a module's gauge, or a panel
// configuration's window.
struct StageChoice {
    std::string path;  // the module, or the panel configuration
    bool panel = false;  // which of the two: told from the file itself (IsPanelConfiguration)
    std::string gauge;  // a module's gauge: "" for its first
    std::string window;  // a panel's window: N, TITLE or VCockpitNN; "" for the first that places a gauge
    std::string gauges_folder;  // the simulator's, where a panel's modules are looked for after its own
};

// A module's gauge alone as a window: its one placement has no key, lies
// at 0, 0 and names the gauge ("" for the module's first); the window is
// the gauge's face, on the colour a gauge alone is drawn on.
PanelConfig GaugeAloneWindow(const std::string& module_path, const std::string& gauge);

// The window the choice names: a panel configuration's (ReadPanelWindow),
// or a module's gauge alone, as window 0.
bool ReadStageWindow(const StageChoice& choice, PanelSources* sources, PanelConfig* panel, size_t* window,
                     std::string* error);

bool ReadPanelWindow(const std::string& path, const std::string& window_choice, const std::string& gauges_folder,
                     PanelSources* sources, PanelConfig* panel, size_t* window, std::string* error);
