// window_layout.h: where the live window's controls go -- the gauge on the
// left, the side bar on the right, its rows top to bottom. The rows are
// listed once, in LayOutWindow: the same list sizes the window and places
// the controls. The sliders take lines of their own (LayOutSliders).
//
// The live-rules room, gauge_host/live_rules/, holds what the live window
// decides without Windows, so that it is built and tested natively too:
// this layout, the sliders' grid (slider_grid.h), the gauge's fit in its
// view (view_fit.h), the frames paced by a clock it is given
// (frame_pacing.h) and when a changed file makes the stage anew
// (reload_watch.h). live_window/ and live_stage/ call them.
#pragma once

#include <stddef.h>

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
constexpr int SideBarWidth = 340;
constexpr int LineHeight = 18;  // a line of text
constexpr int MinGaugeWidth = 100;

struct Box {
    int x, y, width, height;
};

struct ControlPlace {
    int id;
    Box box;
};

struct WindowLayout {
    int gauge_width = 0;  // the gauge's view: the client's left side, its whole height
    std::vector<ControlPlace> controls;
    int sliders_x = 0, sliders_y = 0, sliders_width = 0;  // their top left corner and width, if any
    int least_height = 0;  // the client height that shows the whole side bar
};

// A client area of width x height, and sliders that take sliders_height
// (0 for none). The key event log, the last row, takes the height left.
WindowLayout LayOutWindow(int width, int height, int sliders_height);

// A line of the sliders: a line of text across, or a slider's row -- its
// label, then the slider.
struct SliderLine {
    Box text;
    Box slider;  // none (0 wide) on a line of text
};

// The sliders' lines for that many variables, from (x, y) down and width
// wide: the line on the keys; a row each for the first MaxSliders; a line
// on those left without one. None for no variables.
std::vector<SliderLine> LayOutSliders(size_t variables, int x, int y, int width);
// The pixels those lines take down the side bar.
int SlidersHeight(size_t variables);
