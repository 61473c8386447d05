/*
 * Places the preview window's controls in a single top-to-bottom pass, with a running y that each
 * row moves down. The panel's left edge sits PanelWidth from the client's right edge, but never
 * less than MinGaugeWidth from its left, and the gauge takes everything to the left of it.
 */
#include "gauge_host/show/panel_layout.h"

#include <algorithm>

namespace {

constexpr int Margin = 8;
constexpr int MessageLines = 3;
constexpr int VariableLines = 4;
constexpr int RowHeight = 24;  // an edit box or a button
constexpr int MinLogHeight = 120;
// The set row, across: its label, the number, "to", the value (what is
// left), then the button.
constexpr int SetLabelWidth = 70, NumberWidth = 70, ToWidth = 24, SetButtonWidth = 50;

}  // namespace

WindowLayout LayOutWindow(int width, int height, int sliders_height)
{
    WindowLayout layout;
    // Width 800 gives left 468 and gauge width 460; width 300 gives left 108, and the panel runs
    // past the right edge.
    const int left = std::max(width - PanelWidth, MinGaugeWidth) + Margin;
    const int inner = PanelWidth - 2 * Margin;
    layout.gauge_width = left - Margin;
    int y = Margin;
    // place adds a control at the current y without moving it; row takes the whole inner width and
    // moves y down.
    auto place = [&](int id, int x, int place_width, int place_height) {
        layout.controls.push_back({id, x, y, place_width, place_height});
    };
    auto row = [&](int id, int row_height) {
        place(id, left, inner, row_height);
        y += row_height;
    };
    row(IdTitle, PanelLineHeight);
    row(IdMessage, PanelLineHeight * MessageLines);
    row(IdPointer, PanelLineHeight);
    y += Margin;
    if (sliders_height) {
        layout.sliders_x = left;
        layout.sliders_y = y;
        layout.sliders_width = inner;
        y += sliders_height + Margin;
    }
    row(IdVariablesLabel, PanelLineHeight);
    row(IdVariables, PanelLineHeight * VariableLines);
    y += Margin;
    // With inner 324: 324 - 70 - 70 - 24 - 50 - 8 leaves 102 for the value, and a margin before
    // the button.
    const int value_width = inner - SetLabelWidth - NumberWidth - ToWidth - SetButtonWidth - Margin;
    int x = left;
    for (auto [id, w] : {std::pair{IdSetLabel, SetLabelWidth}, {IdNumber, NumberWidth}, {IdEquals, ToWidth},
                         {IdValue, value_width}}) {
        place(id, x, w, RowHeight);
        x += w;
    }
    place(IdSet, x + Margin, SetButtonWidth, RowHeight);
    y += RowHeight + Margin;
    row(IdNight, RowHeight);
    y += Margin;
    row(IdLogLabel, PanelLineHeight);
    row(IdLogHeading, PanelLineHeight);
    // Taken before the log row: the height at which the log just reaches its minimum.
    layout.least_height = y + MinLogHeight + Margin;
    // In a window shorter than least_height, the log keeps MinLogHeight and runs past the bottom.
    row(IdLog, std::max(height - Margin - y, MinLogHeight));
    return layout;
}
