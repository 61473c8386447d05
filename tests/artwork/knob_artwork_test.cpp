// The knob bitmap (4358) as ZARO.gau carries it: its colour table, the
// disc, the bar with its concave inner face and crescent, the index mark,
// and the pivot the host turns it about.
#include <gtest/gtest.h>

#include "tests/artwork/artwork_geometry.h"

namespace {

// The colour index of the black surround. In the table checked below, index 89 is the last entry,
// grey 0, and any pixel with another index counts as drawn.
constexpr uint8_t Surround = 89;

class KnobArtwork : public ::testing::Test {
protected:
    // The knob reference is bound when the fixture is built, before this check runs. A failed
    // assertion here stops each test before its body reads a pixel.
    void SetUp() override { ASSERT_EQ(LoadModuleArtwork().error, ""); }

    const Bitmap& knob = LoadModuleArtwork().knob;

    // Reads only the green channel, which is enough because every colour table entry is checked to
    // be grey.
    int GreyAt(int x, int y) const { return knob.at(x, y).g; }
    bool Drawn(int x, int y) const { return knob.index(x, y) != Surround; }
};

TEST_F(KnobArtwork, ColourTableIsNinetyGreysInOrder)
{
    // The count is 1 white, then 7 greys from 172 to 166, then 130, then 74 greys from 124 to 51,
    // then 7 darks, 90 in all. So index 0 is white (255) and index 89 is black (0).
    std::vector<int> expected = {255};
    for (int g = 172; g >= 166; --g)
        expected.push_back(g);
    expected.push_back(130);
    for (int g = 124; g >= 51; --g)
        expected.push_back(g);
    expected.insert(expected.end(), {47, 38, 36, 25, 18, 12, 0});

    ASSERT_EQ(knob.colour_table.size(), 90u);
    std::vector<int> table;
    for (const RgbColour& c : knob.colour_table) {
        EXPECT_TRUE(c.IsGrey());
        table.push_back(c.g);
    }
    EXPECT_EQ(table, expected);
    EXPECT_EQ(knob.colour_table_reserved, std::vector<uint8_t>(90, 0));
}

TEST_F(KnobArtwork, BlackIsExactlyTheSurroundConnectedToTheCorners)
{
    // Every undrawn pixel must be reachable from a corner; an undrawn pixel the flood misses would
    // be index 89 inside the shape.
    const BlackRegions black =
        FloodBlackFromCorners(knob.width, knob.height, [&](int x, int y) { return !Drawn(x, y); });
    EXPECT_EQ(black.reached_from_corners, black.all) << "index 89 inside the shape";
    EXPECT_EQ(knob.first_stored_row, std::vector<uint8_t>(400, Surround)) << "bottom row";
    for (int x = 0; x < 400; ++x)
        EXPECT_FALSE(Drawn(x, 455)) << "row 455, column " << x;
    // The image is 400 by 457. Drawn pixels span columns 7 to 396 and rows 4 to 454, so rows 455
    // and 456 are all surround.
    EXPECT_EQ(BoundingBox({0, 0, 399, 456}, [&](int x, int y) { return Drawn(x, y); }),
              (PixelRange{7, 4, 396, 454}));
}

// Outline of the disc along rays that miss the bar, its 2-pixel rim on the
// middle row, and its centre from the chords of columns and rows.
TEST_F(KnobArtwork, Disc)
{
    // The middle row gives the disc's widest chord.
    const PixelRange middle_row = BoundingBox({0, 199, 399, 199}, [&](int x, int y) { return Drawn(x, y); });
    EXPECT_EQ(middle_row, (PixelRange{7, 199, 396, 199}));
    for (int x : {7, 8, 395, 396})
        EXPECT_EQ(GreyAt(x, 199), 51) << "rim at column " << x;
    for (int x : {9, 394})
        EXPECT_GT(GreyAt(x, 199), 51) << "face inside the rim at column " << x;
    EXPECT_EQ(BoundingBox({150, 0, 250, 30}, [&](int x, int y) { return Drawn(x, y); }).y0, 4) << "top row";

    // Centre from chords: each column's extent is symmetric about the
    // centre's row, each row's about its column.
    double sum_x = 0, sum_y = 0;
    // The columns lie outside the bar's columns 166 to 236, so their chords meet only the disc.
    // Each midpoint uses pixel-edge coordinates, so a chord from 4 to 395 gives (4+395+1)/2 = 200.
    const int columns[] = {60, 110, 290, 340}, rows[] = {60, 120, 280, 340};
    for (int c : columns) {
        const PixelRange chord = BoundingBox({c, 0, c, 456}, [&](int x, int y) { return Drawn(x, y); });
        sum_y += (chord.y0 + chord.y1 + 1) / 2.0;
    }
    for (int r : rows) {
        const PixelRange chord = BoundingBox({0, r, 399, r}, [&](int x, int y) { return Drawn(x, y); });
        sum_x += (chord.x0 + chord.x1 + 1) / 2.0;
    }
    const double cx = sum_x / 4, cy = sum_y / 4;
    EXPECT_NEAR(cx, 202, 0.5);
    EXPECT_NEAR(cy, 199.5, 0.5);
    // About a pixel right of and above the pivot pixel's centre (200.5, 200.5).
    EXPECT_GE(cx - 200.5, 0.5);
    EXPECT_LE(cx - 200.5, 2.0);
    EXPECT_NEAR(200.5 - cy, 1.0, 0.5);

    // Angles are measured clockwise from straight up, because y grows downward. This gives rays
    // every 15 degrees from 30 to 330; the skip below drops 165, 180 and 195, which point down
    // into the bar.
    for (int angle = 30; angle <= 330; angle += 15) {
        if (angle > 150 && angle < 210)
            continue;  // the bar below the centre
        const double a = Radians(angle);
        double outermost = 0;
        // Samples every quarter pixel from radius 180 to 199.75. The largest radius that lands on
        // a drawn pixel wins, so the radius is measured at the outer edge.
        for (double r = 180; r < 200; r += 0.25) {
            const int x = int(floor(cx + r * sin(a))), y = int(floor(cy - r * cos(a)));
            if (Drawn(x, y))
                outermost = r;
        }
        EXPECT_NEAR(outermost, 195, 1.0) << "radius at " << angle << " degrees";
    }
}

TEST_F(KnobArtwork, MottledFaceLighterTowardTheLowerRight)
{
    struct Stats {
        double sum = 0, sum2 = 0;
        long n = 0;
        int darkest = 255, lightest = 0;
        void Add(int g)
        {
            sum += g;
            sum2 += double(g) * g;
            ++n;
            darkest = std::min(darkest, g);
            lightest = std::max(lightest, g);
        }
        double Mean() const { return sum / n; }
        // The standard deviation, computed as the square root of the mean of squares minus the
        // squared mean.
        double Deviation() const { return sqrt(sum2 / n - Mean() * Mean()); }
    } face, upper_left, lower_right;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const double dx = x + 0.5 - 202, dy = y + 0.5 - 199.5;
            // Only the face is sampled: pixels within 190 of the centre (202, 199.5), minus
            // columns 164 to 238. That band is two columns wider on each side than the bar.
            if (hypot(dx, dy) > 190 || (x >= 164 && x <= 238))
                continue;
            const int g = GreyAt(x, y);
            face.Add(g);
            // Two patches of radius 50, centred 110 pixels up-left and down-right of the centre.
            // The test compares their mean greys.
            if (hypot(dx + 110, dy + 110) < 50)
                upper_left.Add(g);
            if (hypot(dx - 110, dy - 110) < 50)
                lower_right.Add(g);
        }
    EXPECT_GE(face.darkest, 63);
    EXPECT_LE(face.lightest, 124);
    EXPECT_NEAR(face.Mean(), 91, 4);
    EXPECT_GT(face.Deviation(), 5) << "not mottled";
    EXPECT_NEAR(upper_left.Mean(), 76, 8);
    EXPECT_NEAR(lower_right.Mean(), 105, 8);
}

TEST_F(KnobArtwork, BarWithConcaveInnerFace)
{
    // Below the disc the bar stands on black: 71 columns, one-pixel
    // anti-aliased outer edges.
    for (int y : {400, 420, 440}) {
        // Below the disc's lower edge only the bar is drawn: 236 − 166 + 1 = 71 columns.
        EXPECT_EQ(BoundingBox({0, y, 399, y}, [&](int x, int y) { return Drawn(x, y); }),
                  (PixelRange{166, y, 236, y}));
        EXPECT_EQ(GreyAt(166, y), 25);
        EXPECT_EQ(GreyAt(236, y), 25);
    }
    // Dark borders either side of the lighter inner face.
    struct Row {
        int left_border, inner_first, inner_last, right_border;
    };
    // Walks inward from 167 and 235, just inside the anti-aliased edges, while the grey is the
    // border grey 51. On a row that is all 51 the walks stop at 236 and 166.
    auto measure = [&](int y) {
        Row row{0, 0, 0, 0};
        int x = 167;
        while (x < 236 && GreyAt(x, y) == 51)
            ++x;
        row.left_border = x - 167;
        row.inner_first = x;
        x = 235;
        while (x > 166 && GreyAt(x, y) == 51)
            --x;
        row.right_border = 235 - x;
        row.inner_last = x;
        return row;
    };
    for (int y = 225; y <= 240; ++y) {
        const Row row = measure(y);
        EXPECT_EQ(row.inner_first, 180) << "row " << y;
        EXPECT_EQ(row.inner_last, 222) << "row " << y;
    }
    // Borders widen down to row 232 and narrow after it. The inner face is therefore narrowest at
    // the waist, where rows 225 to 240 span only columns 180 to 222.
    const int rows[] = {20, 80, 150, 232, 320, 390, 430};
    std::vector<int> borders;
    for (int y : rows) {
        const Row row = measure(y);
        EXPECT_LE(abs(row.left_border - row.right_border), 1) << "row " << y;
        borders.push_back(row.left_border);
    }
    for (size_t i = 1; i < borders.size(); ++i) {
        if (rows[i] <= 232)
            EXPECT_GT(borders[i], borders[i - 1]) << "widening toward the waist at row " << rows[i];
        else
            EXPECT_LT(borders[i], borders[i - 1]) << "narrowing toward the end at row " << rows[i];
    }
    EXPECT_LE(borders.front(), 3);
    EXPECT_LE(borders.back(), 3);

    // The inner face: greys 55..118, darker along the middle, lightest near the right.
    double sums[3] = {}, all = 0;
    long counts[3] = {}, n = 0;
    int darkest = 255, lightest = 0;
    for (int y = 70; y <= 420; ++y) {
        const Row row = measure(y);
        const int width = row.inner_last - row.inner_first + 1;
        // Skips the inner face's first and last pixels. For a width of 43, x = 221 gives 41*3/43 =
        // 2, so third stays within 0 to 2.
        for (int x = row.inner_first + 1; x < row.inner_last; ++x) {
            const int g = GreyAt(x, y);
            darkest = std::min(darkest, g);
            lightest = std::max(lightest, g);
            all += g;
            ++n;
            const int third = (x - row.inner_first) * 3 / width;
            sums[third] += g;
            ++counts[third];
        }
    }
    EXPECT_GE(darkest, 55);
    EXPECT_LE(lightest, 118);
    EXPECT_NEAR(all / n, 87, 5);
    const double left = sums[0] / counts[0], middle = sums[1] / counts[1], right = sums[2] / counts[2];
    EXPECT_GT(right, left);
    EXPECT_GT(left, middle);
}

TEST_F(KnobArtwork, BarEnds)
{
    // Lower end: a dark crescent, wide on row 453, peaking on row 443, over
    // an anti-aliased bottom row.
    EXPECT_EQ(BoundingBox({0, 453, 399, 453}, [&](int x, int y) { return GreyAt(x, y) == 51; }),
              (PixelRange{170, 453, 232, 453}));
    // Any drawn pixel on the bottom row must be the edge grey 25.
    for (int x = 166; x <= 236; ++x) {
        if (Drawn(x, 454)) {
            EXPECT_EQ(GreyAt(x, 454), 25) << "row 454, column " << x;
        }
    }
    // On row 443 the crescent narrows to columns 195 to 210, inside the inner face's columns 180
    // to 222.
    EXPECT_EQ(BoundingBox({180, 443, 222, 443}, [&](int x, int y) { return GreyAt(x, y) == 51; }),
              (PixelRange{195, 443, 210, 443}));
    EXPECT_GT(GreyAt(201, 442), 51) << "inner face above the crescent";

    // Upper end, on the axis: the disc's edge, its rim, a dark cap band with
    // a faint lighter line on row 7, then the inner face.
    const struct {
        int y, low, high;
        const char* what;
    } column[] = {
        {3, 0, 0, "above the disc"}, {4, 12, 38, "anti-aliased edge"}, {5, 51, 51, "rim"},
        {6, 51, 51, "rim"},          {7, 60, 72, "faint line"},        {8, 51, 51, "cap band"},
        {9, 51, 51, "cap band"},     {10, 51, 51, "cap band"},         {12, 55, 118, "inner face"},
    };
    // Column 201 lies on the axis. Rows are read from the top down, and row 11 is left unchecked.
    for (const auto& c : column) {
        EXPECT_GE(GreyAt(201, c.y), c.low) << c.what << ", row " << c.y;
        EXPECT_LE(GreyAt(201, c.y), c.high) << c.what << ", row " << c.y;
    }
    EXPECT_EQ(BoundingBox({166, 7, 236, 7}, [&](int x, int y) { return GreyAt(x, y) > 51; }),
              (PixelRange{189, 7, 213, 7}))
        << "the faint line's span";
}

TEST_F(KnobArtwork, IndexMark)
{
    // Index 0 is white. Its box is 15 columns by 50 rows, and the count of 750 = 15 × 50 shows the
    // box is solid, with no white pixel anywhere else.
    EXPECT_EQ(BoundingBox({0, 0, 399, 456}, [&](int x, int y) { return knob.index(x, y) == 0; }),
              (PixelRange{194, 15, 208, 64}));
    long white = 0;
    for (uint8_t index : knob.indices)
        white += index == 0;
    EXPECT_EQ(white, 750);
    // A light rim on the left, right and bottom; none on top.
    const PixelRange rims[] = {{193, 15, 193, 65}, {209, 15, 209, 65}, {193, 65, 209, 65}};
    for (const PixelRange& rim : rims)
        for (int y = rim.y0; y <= rim.y1; ++y)
            for (int x = rim.x0; x <= rim.x1; ++x) {
                EXPECT_GE(GreyAt(x, y), 166) << x << "," << y;
                EXPECT_LE(GreyAt(x, y), 172) << x << "," << y;
            }
    // Row 14 must be no lighter than 124, which rules out a light rim on top.
    for (int x = 194; x <= 208; ++x)
        EXPECT_LE(GreyAt(x, 14), 124) << "above the mark, column " << x;
}

}  // namespace
