// panel_config.h: the panel room's data -- a panel configuration file
// (panel.cfg) as plain data: its windows, the gauges placed in them, and
// every problem with the file and line it is on.
//
// The room reads the file (panel_reader.h), finds each placement's module
// and sizes its box (panel_resolution.h, placement_size.h), and prints it
// for `describe` (panel_description.h), running no module code. Its panel
// session (stage.h) then places a window's gauges and runs them,
// drawing the window over its background (window_background.h).
//
// Usage:
//   PanelConfig panel;
//   if (!ReadPanelConfig(path, &panel, &error)) ...  // unreadable: exit 2
//   ResolvePanel(gauges_folder, &sources, &panel);
//   for (const PanelPlacement& p : panel.placements)  // line order: the order to draw
//       if (p.resolved) ... p.module_path, p.gauge_name, p.pixels ...
//   panel.problems.empty() ...
#pragma once

#include <stddef.h>

#include <string>
#include <utility>
#include <vector>

#include "gauge_host/draw/pixels.h"

constexpr int MaxPanelCoordinate = 100000;  // |X|, |Y|, W and H of a placement, in window units
constexpr int MaxWindowSize = 8192;  // size_mm and pixel_size, each side

// A rectangle: in a window's units (size_mm) or in its pixels.
struct PanelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PanelBox&) const = default;
};

// A key kept as read, for describe to show.
struct PanelSetting {
    std::string key, value;
    int line = 0;
    std::string note;  // what describe adds: "" for a key it merely shows
};

struct PanelWindow {
    enum Kind { Window, VirtualCockpit };
    Kind kind = Window;
    int number = 0;     // NN of [WindowNN] (from 00) or [VCockpitNN] (from 01)
    std::string name;   // as a panel system spells it: "Window00", "VCockpit01"
    int line = 0;       // of its [section] header
    std::string title;  // from [Window Titles]; "" when it names none
    int width = 0, height = 0;  // size_mm: the units of its placements; 0 when not given
    bool height_from_background = false;  // size_mm=W alone: H follows the background's proportions
    bool newer_generation = false;  // a virtual cockpit of size_mm=0,0: the newer panel system's, not drawn
    int pixel_width = 0, pixel_height = 0;  // drawn at this size; a Window's is its size_mm
    std::string file;  // file= (else file_1024=): the background bitmap, as written; "" for none
    std::string file_key;  // the key that named it: "file" or "file_1024"
    int file_line = 0;
    std::string texture;  // texture=: the model's texture a virtual cockpit is drawn on
    RgbColour background{0, 0, 0};  // background_color=, where there is no file
    std::vector<PanelSetting> settings;  // every other key, in line order

    std::string file_path;  // resolution: the background file found; "" when none
};

struct PanelPlacement {
    size_t window = 0;  // index in PanelConfig::windows
    std::string key;    // "gauge00", as written
    int line = 0;
    // As written: gauge "" when the line names the module alone (its first
    // gauge); width and height 0 when not given.
    std::string module, gauge;
    int x = 0, y = 0, width = 0, height = 0;
    bool unseen = false;     // W or H given as 0: the gauge runs and is not drawn (sound, logic)
    std::string parameters;  // the sixth field, the gauge's own text ("CP", a path), as written

    // Resolution: the module file found, the gauge as the module spells
    // it, and the box sized, in window units and in the window's pixels;
    // where not resolved, the box as written (H following W, 0 x 0 when
    // no W), for the stage to mark where the gauge would stand.
    bool resolved = false;
    std::string module_path, gauge_name;
    PanelBox box, pixels;
    // An XML gauge (MODULE a folder or .cab holding GAUGE.xml): found, not
    // a module gauge-host runs; "" for none.
    std::string xml_gauge_path;
};

// A problem is what a panel system fails on or drops; a warning what it
// accepts that is probably a mistake.
struct PanelProblem {
    int line = 0;
    std::string message;
    bool warning = false;
};

struct PanelConfig {
    std::string path;  // as the user gave it: problems are "PATH:LINE: message"
    std::vector<PanelWindow> windows;  // in the order of their sections
    std::vector<PanelPlacement> placements;  // in line order
    std::vector<PanelProblem> problems;  // and warnings, in line order

    void Problem(int line, std::string message) { problems.push_back({line, std::move(message), false}); }
    void Warning(int line, std::string message) { problems.push_back({line, std::move(message), true}); }
    size_t ProblemCount() const;  // the problems, without the warnings
    void SortProblems();  // in line order, those of one line in the order found
};

// "panel.cfg:12: message"
std::string ProblemLine(const PanelConfig& panel, const PanelProblem& problem);
std::string ProblemLine(const std::string& panel_path, const PanelProblem& problem);

// The window `choice` names: its number (0 or 00 for [Window00]), its
// section's name (VCockpit01) or its title, all without case; with no
// choice, the first window that places a gauge. False with one line when
// none fits, or when more than one does (a title that is another window's
// section name or number), the candidates listed.
bool ChoosePanelWindow(const PanelConfig& panel, const std::string& choice, size_t* window, std::string* error);
