// Which mouse area a point hits: the real gauge's two halves, and the
// parent rules on made-up areas.
#include <gtest/gtest.h>

#include "gauge/face.h"
#include "tests/gauge_host/placed_gauge_fixture.h"
#include "gauge_host/placed_gauge/hit_test.h"

namespace {

TEST_F(PlacedGaugeTest, RealAreasSplitTheFaceAtColumn300)
{
    // This is the first gauge's mouse list; LeftChild and RightChild index its two halves.
    const std::vector<MouseAreaRecord>& areas = module.records.gauges[0].mouse_areas;
    struct Case {
        const char* name;
        int x, y;
        int child;
        int32_t cursor;
    } cases[] = {
        {"top-left corner", 0, 0, LeftChild, CURSOR_DOWN_ARROW},
        {"last left column", 299, 300, LeftChild, CURSOR_DOWN_ARROW},
        {"first right column", 300, 300, RightChild, CURSOR_UP_ARROW},
        {"last row, inside", 300, 599, RightChild, CURSOR_UP_ARROW},
        {"bottom-right corner", 599, 599, RightChild, CURSOR_UP_ARROW},
        {"row 600, outside", 300, 600, -1, CURSOR_NONE},
        {"column 600, outside", 600, 300, -1, CURSOR_NONE},
        {"left of the face", -1, 300, -1, CURSOR_NONE},
        {"above the face", 100, -1, -1, CURSOR_NONE},
    };
    for (const Case& c : cases) {
        // The face is 600 x 600, so coordinates run 0..599: 600 and -1 are off it and give child
        // -1, no cursor and an empty tooltip.
        const Hit hit = HitTest(areas, 600, 600, c.x, c.y);
        EXPECT_EQ(hit.child, c.child) << "case " << c.name;
        EXPECT_EQ(hit.cursor, c.cursor) << "case " << c.name;
        // Any hit on a child carries the gauge's one TooltipText; a miss carries none.
        EXPECT_EQ(hit.tooltip, c.child < 0 ? "" : TooltipText) << "case " << c.name;
    }
    EXPECT_EQ(GaugeTooltip(areas), TooltipText);
}

// parent is the index of the enclosing MOUSE_PARENT record, -1 at the top, and the tooltip
// defaults to empty.
MouseAreaRecord Area(uint32_t type, int x, int y, int w, int h, int32_t cursor, int parent, const char* tooltip = "")
{
    MouseAreaRecord area;
    area.rect.type = type;
    area.rect.x = x;
    area.rect.y = y;
    area.rect.width = w;
    area.rect.height = h;
    area.rect.cursor = cursor;
    area.parent = parent;
    area.tooltip = tooltip;
    return area;
}

// A parent box inside the gauge holding two overlapping children, the
// second without a cursor of its own; a nested parent with its own tooltip.
TEST(HitTest, ParentsGiveCursorAndTooltipAndBoundTheirChildren)
{
    // Coordinates are the gauge's own, not the parent's. Parent 0 covers 10..60 on both axes, its
    // far edge included, and each area's hit needs its parent too: child 2 spans 0..30, but (5,5)
    // misses. A MOUSE_USER record gives its parent a tooltip, and a MOUSE_PARENT_END closes the
    // parent it names. Parent 4 covers 52..60 and has cursor 7, a number with no name.
    const std::vector<MouseAreaRecord> areas = {
        Area(MOUSE_PARENT, 10, 10, 50, 50, CURSOR_UP_ARROW, -1),      // 0
        Area(MOUSE_USER, 0, 0, 0, 0, CURSOR_NONE, 0, "outer"),        // 1
        Area(MOUSE_CHILD, 0, 0, 30, 30, CURSOR_DOWN_ARROW, 0),       // 2: reaches past the parent's corner
        Area(MOUSE_CHILD, 20, 20, 30, 30, CURSOR_NONE, 0),           // 3: overlaps 2
        Area(MOUSE_PARENT, 52, 52, 8, 8, 7, 0),                       // 4
        Area(MOUSE_USER, 0, 0, 0, 0, CURSOR_NONE, 4, "inner"),        // 5
        Area(MOUSE_PARENT_END, 0, 0, 0, 0, CURSOR_NONE, 4),           // 6
        Area(MOUSE_PARENT_END, 0, 0, 0, 0, CURSOR_NONE, 0),           // 7
    };
    struct Case {
        const char* name;
        int x, y;
        int child;
        int32_t cursor;
        const char* tooltip;
    } cases[] = {
        {"child 2 outside its parent counts for nothing", 5, 5, -1, CURSOR_NONE, ""},
        {"child 2 inside its parent", 15, 15, 2, CURSOR_DOWN_ARROW, "outer"},
        {"overlap: the first child wins", 25, 25, 2, CURSOR_DOWN_ARROW, "outer"},
        {"child 3 alone takes the parent's cursor", 45, 35, 3, CURSOR_UP_ARROW, "outer"},
        {"parent with no child under the point", 58, 12, -1, CURSOR_UP_ARROW, "outer"},
        {"nested parent's cursor and tooltip", 55, 55, -1, 7, "inner"},
        {"parent's far edge is inside", 60, 12, -1, CURSOR_UP_ARROW, "outer"},
        {"one past the parent's far edge", 61, 12, -1, CURSOR_NONE, ""},
    };
    for (const Case& c : cases) {
        // On a 100 x 100 gauge every point here is on the face, so only the areas decide the hit.
        const Hit hit = HitTest(areas, 100, 100, c.x, c.y);
        EXPECT_EQ(hit.child, c.child) << "case " << c.name;
        EXPECT_EQ(hit.cursor, c.cursor) << "case " << c.name;
        EXPECT_EQ(hit.tooltip, c.tooltip) << "case " << c.name;
    }
    // The gauge's tooltip is the outer parent's, not the nested parent's "inner".
    EXPECT_EQ(GaugeTooltip(areas), "outer");
    EXPECT_EQ(CursorName(CURSOR_UP_ARROW), "up");
    EXPECT_EQ(CursorName(CURSOR_DOWN_ARROW), "down");
    EXPECT_EQ(CursorName(CURSOR_NONE), "none");
    // A cursor with no name is shown by its number.
    EXPECT_EQ(CursorName(7), "cursor 7");
}

}  // namespace
