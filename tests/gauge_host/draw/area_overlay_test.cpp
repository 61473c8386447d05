// The mouse areas drawn over a frame: tinted by cursor, outlined.
#include <gtest/gtest.h>

#include "gauge_host/draw/area_overlay.h"

namespace {

TEST(AreaOverlay, ChildrenTintedByCursorOverTheirWholeBox)
{
    MouseAreaRecord child;
    child.rect.type = MOUSE_CHILD;
    child.rect.x = 2;
    child.rect.y = 2;
    // Both corners below are checked, so the drawn box takes in x + width as well: 2 + 3 = 5 is
    // tinted and 6 is one past it.
    child.rect.width = 3;  // pixels 2..5
    child.rect.height = 3;
    child.rect.cursor = CURSOR_UP_ARROW;
    child.parent = 0;
    Frame frame;
    frame.Resize(10, 10);
    frame.Fill({0, 0, 0});
    DrawMouseAreas(&frame, {child}, 1);
    EXPECT_EQ(frame.At(2, 2), TintOf(CURSOR_UP_ARROW).colour) << "outline";
    EXPECT_EQ(frame.At(5, 5), TintOf(CURSOR_UP_ARROW).colour) << "the far edge is the box's";
    EXPECT_EQ(frame.At(6, 6), (RgbColour{0, 0, 0}));
    EXPECT_NE(frame.At(3, 3), (RgbColour{0, 0, 0})) << "tinted inside";
    // Each tint carries a name as well as a colour.
    EXPECT_STREQ(TintOf(CURSOR_DOWN_ARROW).name, "blue");
}

}  // namespace
