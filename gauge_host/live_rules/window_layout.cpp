/*
 * Places the live window's controls top to bottom in one pass, keeping a running y and putting the
 * rows in the side bar to the right of the gauge. The side bar's left edge keeps the gauge at
 * least MinGaugeWidth wide, so in a narrow window the controls run past the client area. The log
 * takes whatever height is left, never less than MinLogHeight. SlidersHeight measures the slider
 * lines by laying them out at the origin.
 */
#include "gauge_host/live_rules/window_layout.h"

#include <algorithm>

#include "gauge_host/live_rules/slider_grid.h"

namespace {

constexpr int Margin = 8;
constexpr int MessageLines = 3;
constexpr int VariableLines = 4;
constexpr int RowHeight = 24;  // an edit box or a button
constexpr int MinLogHeight = 120;
// The set row, across: its label, the number, "to", the value (what is
// left), then the button.
constexpr int SetLabelWidth = 70, NumberWidth = 70, ToWidth = 24, SetButtonWidth = 50;
constexpr int SliderRowHeight = 28;  // a slider with its ticks
constexpr int SliderLabelWidth = 96;

}  // namespace

WindowLayout LayOutWindow(int width, int height, int sliders_height)
{
    WindowLayout layout;
    // Example: a client 900 wide gives left = 900-340+8 = 568 and gauge_width 560; one 300 wide
    // still gives left 108.
    const int left = std::max(width - SideBarWidth, MinGaugeWidth) + Margin;
    const int inner = SideBarWidth - 2 * Margin;
    layout.gauge_width = left - Margin;
    int y = Margin;
    // place adds a box at the current y without moving y; row also moves y down by the box's
    // height.
    auto place = [&](int id, int x, int place_width, int place_height) {
        layout.controls.push_back({id, {x, y, place_width, place_height}});
    };
    auto row = [&](int id, int row_height) {
        place(id, left, inner, row_height);
        y += row_height;
    };
    row(IdTitle, LineHeight);
    row(IdMessage, LineHeight * MessageLines);
    row(IdPointer, LineHeight);
    y += Margin;
    if (sliders_height) {
        layout.sliders_x = left;
        layout.sliders_y = y;
        layout.sliders_width = inner;
        y += sliders_height + Margin;
    }
    row(IdVariablesLabel, LineHeight);
    row(IdVariables, LineHeight * VariableLines);
    y += Margin;
    // The width left for the value box after the fixed fields, the button and the gap before it:
    // 324-70-70-24-50-8 = 102.
    const int value_width = inner - SetLabelWidth - NumberWidth - ToWidth - SetButtonWidth - Margin;
    int x = left;
    for (auto [id, w] : {std::pair{IdSetLabel, SetLabelWidth}, {IdNumber, NumberWidth}, {IdEquals, ToWidth},
                         {IdValue, value_width}}) {
        place(id, x, w, RowHeight);
        x += w;
    }
    // The button sits one Margin to the right of the value box on the same row, so y moves only
    // after it.
    place(IdSet, x + Margin, SetButtonWidth, RowHeight);
    y += RowHeight + Margin;
    row(IdNight, RowHeight);
    y += Margin;
    row(IdLogLabel, LineHeight);
    row(IdLogHeading, LineHeight);
    // least_height is taken before the log is placed, so it counts the log at its minimum height.
    layout.least_height = y + MinLogHeight + Margin;
    row(IdLog, std::max(height - Margin - y, MinLogHeight));
    return layout;
}

std::vector<SliderLine> LayOutSliders(size_t variables, int x, int y, int width)
{
    std::vector<SliderLine> lines;
    if (variables == 0)
        return lines;
    auto text = [&] {
        lines.push_back({{x, y, width, LineHeight}, {}});
        y += LineHeight;
    };
    text();  // the keys
    // Variables past MaxSliders get no row; a single closing text line covers them.
    for (size_t i = 0; i < std::min(variables, MaxSliders); ++i) {
        lines.push_back({{x, y, SliderLabelWidth, SliderRowHeight},
                         {x + SliderLabelWidth, y, width - SliderLabelWidth, SliderRowHeight}});
        y += SliderRowHeight;
    }
    if (variables > MaxSliders)
        text();  // those left without a slider
    return lines;
}

int SlidersHeight(size_t variables)
{
    const std::vector<SliderLine> lines = LayOutSliders(variables, 0, 0, 0);
    // The last line's bottom, measured from y 0, is the whole height: 3 variables give 18 + 3*28 =
    // 102.
    return lines.empty() ? 0 : lines.back().text.y + lines.back().text.height;
}
