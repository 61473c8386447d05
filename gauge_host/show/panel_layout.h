// panel_layout.h: where the preview window's controls go -- the gauge on
// the left, the side panel on the right, its rows top to bottom. The rows
// are listed once, in LayOutWindow: the same list sizes the window and
// places the controls.
#pragma once

#include <vector>

enum ControlId {
    IdTitle = 100,
    IdMessage,
    IdPointer,
    IdVariablesLabel,
    IdVariables,
    IdSetLabel,
    IdNumber,
    IdEquals,
    IdValue,
    IdSet,
    IdNight,
    IdLogLabel,
    IdLogHeading,
    IdLog,
};

// In client pixels.
constexpr int PanelWidth = 340;
constexpr int PanelLineHeight = 18;  // a line of text
constexpr int MinGaugeWidth = 100;

struct ControlPlace {
    int id;
    int x, y, width, height;
};

struct WindowLayout {
    int gauge_width = 0;  // the gauge's view: the client's left side, its whole height
    std::vector<ControlPlace> controls;
    int sliders_x = 0, sliders_y = 0, sliders_width = 0;  // their top left corner and width, if any
    int least_height = 0;  // the client height that shows the whole panel
};

// A client area of width x height, and sliders that take sliders_height
// (0 for none). The key event log, the last row, takes the height left.
WindowLayout LayOutWindow(int width, int height, int sliders_height);
