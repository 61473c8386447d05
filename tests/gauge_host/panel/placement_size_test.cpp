// A placement's box: sized from its line and its gauge's shape, mapped to
// the window's pixels, and checked against the window's edges.
#include <gtest/gtest.h>

#include <string>

#include "gauge_host/panel/placement_size.h"

namespace {

// A width or height of 0 means the line did not give it.
PanelPlacement Placed(int x, int y, int width = 0, int height = 0)
{
    PanelPlacement p;
    p.key = "gauge00";
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    return p;
}

// A default_height of 0 lets the height follow the face's proportions.
GaugeShape Shape(int default_width, int default_height, int face_width, int face_height)
{
    return {"TIY", default_width, default_height, face_width, face_height};
}

// Worked examples: 200 on a 600 x 300 face gives 100; 100 * 457 / 400 = 114.25 rounds to 114; 50 *
// 300 / 100 = 150; 1 * 10 / 600 is under 1 and becomes 1; with no width given, the default 100 on
// a 600 x 300 face gives 50.
TEST(PlacementSize, SizesFromTheLineAndTheGauge)
{
    const struct {
        const char* name;
        PanelPlacement placement;
        GaugeShape shape;
        PanelBox box;
    } cases[] = {
        {"W and H as given", Placed(10, 20, 200, 50), Shape(100, 0, 600, 600), {10, 20, 200, 50}},
        {"W alone: H follows the face", Placed(10, 20, 200), Shape(100, 0, 600, 300), {10, 20, 200, 100}},
        {"W alone, rounded", Placed(0, 0, 100), Shape(100, 0, 400, 457), {0, 0, 100, 114}},
        {"W alone on a tall face", Placed(0, 0, 50), Shape(100, 0, 100, 300), {0, 0, 50, 150}},
        {"W alone: never below a unit", Placed(0, 0, 1), Shape(100, 0, 600, 10), {0, 0, 1, 1}},
        {"neither: default width, H follows the face", Placed(5, 6), Shape(100, 0, 600, 300), {5, 6, 100, 50}},
        {"neither: default width and height", Placed(5, 6), Shape(100, 40, 600, 600), {5, 6, 100, 40}},
        {"W alone ignores the default height", Placed(5, 6, 300), Shape(100, 40, 600, 600), {5, 6, 300, 300}},
    };
    for (const auto& c : cases) {
        PanelBox box;
        std::string error;
        EXPECT_TRUE(SizePlacement(c.placement, c.shape, &box, &error)) << c.name << ": " << error;
        EXPECT_EQ(box, c.box) << c.name;
    }
}

TEST(PlacementSize, NoDefaultWidthNeedsOneWritten)
{
    // Zero, a negative value and anything above MaxPanelCoordinate all count as no default width.
    for (int default_width : {0, -1, MaxPanelCoordinate + 1}) {
        PanelBox box;
        std::string error;
        EXPECT_FALSE(SizePlacement(Placed(0, 0), Shape(default_width, 0, 600, 600), &box, &error));
        EXPECT_EQ(error, "gauge00 gives no width, and gauge \"TIY\" has no default width to take: write gauge00, X, Y, W");
    }
}

// Element 0 is the root, so its bitmap 4357 gives the 600 x 500 face; element 1's bitmap does not
// count.
TEST(PlacementSize, ShapeComesFromTheRootBitmap)
{
    GaugeRecords gauge;
    gauge.name = "TIY";
    gauge.header.default_width = 100;
    gauge.header.default_height = 0;
    gauge.elements.resize(2);
    gauge.elements[0].header.bitmap = 4357;
    gauge.elements[1].header.bitmap = 4358;
    ModuleFacts facts;
    facts.bitmaps[4357] = {600, 500, 24, 0, ""};
    facts.bitmaps[4358] = {400, 457, 8, 90, ""};
    GaugeShape shape;
    std::string error;
    ASSERT_TRUE(ReadGaugeShape(gauge, facts, &shape, &error)) << error;
    EXPECT_EQ(shape.name, "TIY");
    EXPECT_EQ(shape.default_width, 100);
    EXPECT_EQ(shape.default_height, 0);
    EXPECT_EQ(shape.face_width, 600);
    EXPECT_EQ(shape.face_height, 500);

    // A bitmap entry with error text makes the root unreadable, and that text ends the message.
    facts.bitmaps[4357] = {0, 0, 0, 0, "not a bitmap resource"};
    EXPECT_FALSE(ReadGaugeShape(gauge, facts, &shape, &error));
    EXPECT_EQ(error, "gauge \"TIY\": its root bitmap 4357 cannot be read: not a bitmap resource");
    gauge.elements[0].header.bitmap = BITMAP_NONE;
    EXPECT_FALSE(ReadGaugeShape(gauge, facts, &shape, &error));
    EXPECT_EQ(error, "gauge \"TIY\": the root element has no bitmap, and the host sizes the gauge by it");
}

PanelWindow Window(int width, int height, int pixel_width, int pixel_height)
{
    PanelWindow w;
    w.name = "Window00";
    w.width = width;
    w.height = height;
    w.pixel_width = pixel_width;
    w.pixel_height = pixel_height;
    return w;
}

// The window's pixel size over its unit size gives the scale on each axis; a 0 x 0 window maps
// every box to empty.
TEST(PlacementSize, PixelsScaleWithTheWindow)
{
    const struct {
        PanelWindow window;
        PanelBox units, pixels;
    } cases[] = {
        {Window(1024, 768, 1024, 768), {10, 20, 200, 200}, {10, 20, 200, 200}},
        {Window(512, 512, 1024, 256), {10, 20, 100, 100}, {20, 10, 200, 50}},
        // Edges round alone: boxes that touch in units touch in pixels.
        {Window(300, 300, 100, 100), {1, 1, 1, 1}, {0, 0, 1, 1}},
        {Window(300, 300, 100, 100), {3, 3, 3, 3}, {1, 1, 1, 1}},
        {Window(300, 300, 100, 100), {2, 2, 1, 1}, {1, 1, 1, 1}},  // smaller than a pixel
        {Window(300, 300, 100, 100), {0, 0, 0, 0}, {0, 0, 0, 0}},
        {Window(0, 0, 0, 0), {10, 10, 10, 10}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelBox(c.window, c.units), c.pixels)
            << c.units.x << "," << c.units.y << " " << c.units.width << "x" << c.units.height;
}

// An empty message means the box is inside, including a box touching all four edges. Each edge
// crossed is named, and a box with no overlap, such as one starting at x = 1024, lies outside.
TEST(PlacementSize, SaysWhereABoxLeavesItsWindow)
{
    const PanelWindow window = Window(1024, 768, 1024, 768);
    const struct {
        PanelBox box;
        std::string message;
    } cases[] = {
        {{0, 0, 1024, 768}, ""},
        {{824, 568, 200, 200}, ""},
        {{900, 10, 200, 200}, "gauge00's box 900, 10, 200 x 200 reaches past the right edge of [Window00] (1024 x 768)"},
        {{-5, 700, 100, 100},
         "gauge00's box -5, 700, 100 x 100 reaches past the left, bottom edge of [Window00] (1024 x 768)"},
        {{10, -1, 20, 20}, "gauge00's box 10, -1, 20 x 20 reaches past the top edge of [Window00] (1024 x 768)"},
        {{1024, 10, 20, 20}, "gauge00's box 1024, 10, 20 x 20 lies outside [Window00] (1024 x 768)"},
        {{-20, 10, 20, 20}, "gauge00's box -20, 10, 20 x 20 lies outside [Window00] (1024 x 768)"},
        {{10, 2000, 20, 20}, "gauge00's box 10, 2000, 20 x 20 lies outside [Window00] (1024 x 768)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutsideWindow(window, Placed(0, 0), c.box), c.message);
}

}  // namespace
