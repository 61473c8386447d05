// The seven-segment face: each digit lights its segments, in boxes of the
// readout's shape and others; anything else leaves its cell empty.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "gauge_host/draw/seven_segment.h"
#include "panel_interface/gauges.h"
#include "tests/gauge_host/draw/frame_bounds.h"

namespace {

constexpr RgbColour White = {255, 255, 255}, Black = {0, 0, 0};

// Segments a..g: a top, b upper right, c lower right, d bottom, e lower
// left, f upper left, g middle.
enum : int { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };
constexpr int Digits[10] = {A | B | C | D | E | F, B | C,         A | B | G | E | D, A | B | G | C | D,
                            F | G | B | C,         A | F | G | C | D, A | F | G | E | D | C, A | B | C,
                            A | B | C | D | E | F | G, A | B | C | D | F | G};

// Whether any pixel at least half lit lies on the line between two points
// of the cell (fractions of its width and height).
bool LineLit(const Frame& frame, const Bounds& cell, double fx0, double fy0, double fx1, double fy1)
{
    const double w = cell.x1 + 1 - cell.x0, h = cell.y1 + 1 - cell.y0;
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        const int x = cell.x0 + int((fx0 + (fx1 - fx0) * t) * w), y = cell.y0 + int((fy0 + (fy1 - fy0) * t) * h);
        if (frame.At(x, y).r >= 128)
            return true;
    }
    return false;
}

// Each segment read by a line across its middle: the horizontal bars by a
// line down the cell's centre column, the uprights by one along a row.
int LitSegments(const Frame& frame, const Bounds& cell)
{
    int lit = 0;
    lit |= LineLit(frame, cell, 0.5, 0.0, 0.5, 0.25) ? A : 0;
    lit |= LineLit(frame, cell, 0.6, 0.25, 1.0, 0.25) ? B : 0;
    lit |= LineLit(frame, cell, 0.6, 0.75, 1.0, 0.75) ? C : 0;
    lit |= LineLit(frame, cell, 0.5, 0.75, 0.5, 0.999) ? D : 0;
    lit |= LineLit(frame, cell, 0.0, 0.75, 0.4, 0.75) ? E : 0;
    lit |= LineLit(frame, cell, 0.0, 0.25, 0.4, 0.25) ? F : 0;
    lit |= LineLit(frame, cell, 0.5, 0.35, 0.5, 0.65) ? G : 0;
    return lit;
}

std::string SegmentNames(int segments)
{
    std::string names;
    for (int i = 0; i < 7; ++i)
        if (segments & (1 << i))
            names += char('a' + i);
    return names;
}

TEST(SevenSegment, EachDigitLightsItsSegments)
{
    const struct {
        const char* name;
        double width, height;
        const char* pattern;  // D stands for the digit
        uint32_t flags;
    } layouts[] = {
        {"the readout's box, three cells", 85, 36, "  D", TEXT_CENTRE | TEXT_VERTICAL_CENTRE},
        {"the readout's box at scale 2", 170, 72, "  D", TEXT_CENTRE | TEXT_VERTICAL_CENTRE},
        {"a tall box, one cell", 120, 200, "D", 0},
    };
    for (const auto& layout : layouts) {
        Frame frame;
        frame.Resize(int(layout.width) + 10, int(layout.height) + 10);
        const FrameBox box = {5, 5, 5 + layout.width, 5 + layout.height};
        const int cells = int(strlen(layout.pattern));
        auto draw = [&](char digit) {
            std::string text = layout.pattern;
            text[text.find('D')] = digit;
            frame.Fill(Black);
            DrawSevenSegmentText(&frame, box, text.c_str(), cells, White, layout.flags);
        };
        // An 8 lights every segment, so it marks out the digit's cell.
        draw('8');
        Bounds cell;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.At(x, y).r > 0) {
                    cell.x0 = std::min(cell.x0, x), cell.y0 = std::min(cell.y0, y);
                    cell.x1 = std::max(cell.x1, x), cell.y1 = std::max(cell.y1, y);
                }
        ASSERT_FALSE(cell.empty()) << layout.name << ": an 8 draws nothing";
        for (int digit = 0; digit <= 9; ++digit) {
            draw(char('0' + digit));
            EXPECT_EQ(SegmentNames(LitSegments(frame, cell)), SegmentNames(Digits[digit]))
                << layout.name << ", digit " << digit;
        }
    }
}

TEST(SevenSegment, SpacesAndOtherCharactersLeaveTheirCellsEmpty)
{
    Frame frame;
    frame.Resize(100, 50);
    frame.Fill(Black);
    DrawSevenSegmentText(&frame, {0, 0, 100, 50}, " -x", 3, White, TEXT_CENTRE | TEXT_VERTICAL_CENTRE);
    EXPECT_TRUE(BoundsOf(frame, White).empty());
    DrawSevenSegmentText(&frame, {0, 0, 100, 50}, "", 3, White, 0);
    EXPECT_TRUE(BoundsOf(frame, White).empty());
}

}  // namespace
