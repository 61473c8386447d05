// The live window's layout: the gauge's view and the side bar at any client
// size, the side bar's least height with and without sliders, and the
// sliders' own lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "gauge_host/live_rules/slider_grid.h"
#include "gauge_host/live_rules/window_layout.h"

namespace {

// The id must be one the layout holds, since find_if's result is dereferenced as it is.
const ControlPlace& Place(const WindowLayout& layout, int id)
{
    return *std::find_if(layout.controls.begin(), layout.controls.end(),
                         [&](const ControlPlace& c) { return c.id == id; });
}

// In the 1000 x 800 rows the log ends at 792, a margin of 8 above the client's bottom: 304 + 488
// and 412 + 380. The 100 sliders push the least height and the log's top down by the same 108, and
// the 46 sliders of the last row by 54.
TEST(WindowLayout, GaugeOnTheLeftSideBarOnTheRightLogTakesWhatIsLeft)
{
    const struct {
        int width, height, sliders;
        int gauge_width, least_height, log_y, log_height, sliders_y;
    } cases[] = {
        {1000, 800, 0, 660, 432, 304, 488, 0},
        {1000, 800, 100, 660, 540, 412, 380, 106},
        // Too narrow: the gauge keeps its least width. Too short: the log
        // keeps its least height, below the client.
        {300, 200, 0, MinGaugeWidth, 432, 304, 120, 0},
        {0, 0, 46, MinGaugeWidth, 486, 358, 120, 106},
    };
    for (const auto& c : cases) {
        const WindowLayout layout = LayOutWindow(c.width, c.height, c.sliders);
        const std::string where =
            std::to_string(c.width) + " x " + std::to_string(c.height) + ", sliders " + std::to_string(c.sliders);
        EXPECT_EQ(layout.gauge_width, c.gauge_width) << where;
        EXPECT_EQ(layout.least_height, c.least_height) << where;
        EXPECT_EQ(layout.sliders_y, c.sliders_y) << where;
        const Box& log = Place(layout, IdLog).box;
        EXPECT_EQ(log.y, c.log_y) << where;
        EXPECT_EQ(log.height, c.log_height) << where;
        // Everything lies in the side bar, a margin off the gauge, and the
        // rows come one below the other.
        const int left = c.gauge_width + 8, right = c.gauge_width + SideBarWidth - 8;
        // The bottom of the last control seen that starts at the side bar's left margin.
        int below = 0;
        for (const ControlPlace& place : layout.controls) {
            const Box& b = place.box;
            EXPECT_GE(b.x, left) << where << ", control " << place.id;
            EXPECT_LE(b.x + b.width, right) << where << ", control " << place.id;
            // Only a row's first control starts at the left margin; the others share its row and
            // so are not held to lie below it.
            if (b.x == left) {
                EXPECT_GE(b.y, below) << where << ", control " << place.id;
                below = b.y + b.height;
            }
        }
        // The sliders' area spans the side bar between its two margins.
        if (c.sliders) {
            EXPECT_EQ(layout.sliders_x, left) << where;
            EXPECT_EQ(layout.sliders_width, right - left) << where;
        }
    }
}

// The set row starts at 660 + 8 = 668 and ends 16 short of the side bar's far side, a margin of 8
// on each side; its five controls share one y.
TEST(WindowLayout, SetRowFillsTheSideBarAcross)
{
    const WindowLayout layout = LayOutWindow(1000, 800, 0);
    const Box &label = Place(layout, IdSetLabel).box, &set = Place(layout, IdSet).box;
    EXPECT_EQ(label.x, 668);
    EXPECT_EQ(set.x + set.width, 668 + SideBarWidth - 16);
    for (int id : {IdNumber, IdEquals, IdValue, IdSet})
        EXPECT_EQ(Place(layout, id).box.y, label.y) << "control " << id;
}

// LayOutSliders lays the lines out from x 500, y 100, across 300 wide. Text lines are 18 high and
// slider rows 28: one variable gives the keys' line and one row, 18 + 28 = 46. Past MaxSliders the
// rows stop and one more text line of 18 is added; no variables give no lines at all.
TEST(WindowLayout, SliderLines)
{
    const struct {
        size_t variables;
        size_t lines, rows;
        int height;
    } cases[] = {
        {0, 0, 0, 0},
        {1, 2, 1, 18 + 28},
        {MaxSliders, MaxSliders + 1, MaxSliders, 18 + 28 * int(MaxSliders)},
        {MaxSliders + 1, MaxSliders + 2, MaxSliders, 18 + 28 * int(MaxSliders) + 18},
    };
    for (const auto& c : cases) {
        const std::vector<SliderLine> lines = LayOutSliders(c.variables, 500, 100, 300);
        ASSERT_EQ(lines.size(), c.lines) << c.variables << " variables";
        EXPECT_EQ(SlidersHeight(c.variables), c.height) << c.variables << " variables";
        int y = 100;
        size_t rows = 0;
        for (const SliderLine& line : lines) {
            EXPECT_EQ(line.text.x, 500);
            EXPECT_EQ(line.text.y, y);
            // A line with a zero-width slider is a text line across the whole 300; any other is a
            // label followed by its slider, which ends at 500 + 300 = 800.
            if (line.slider.width) {
                ++rows;
                EXPECT_EQ(line.slider.y, y);
                EXPECT_EQ(line.slider.height, line.text.height);
                EXPECT_EQ(line.text.x + line.text.width, line.slider.x) << "the label, then its slider";
                EXPECT_EQ(line.slider.x + line.slider.width, 800);
            } else {
                EXPECT_EQ(line.text.width, 300) << "a line of text across";
            }
            // The lines stack with no gap, so their heights must add up to SlidersHeight.
            y += line.text.height;
        }
        EXPECT_EQ(rows, c.rows) << c.variables << " variables";
        EXPECT_EQ(y - 100, c.height) << c.variables << " variables";
        if (!lines.empty()) {
            EXPECT_EQ(lines.front().slider.width, 0) << "the keys' line comes first";
        }
    }
}

}  // namespace
