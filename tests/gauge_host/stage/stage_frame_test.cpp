// The panel window's frame: each placement is the gauge drawn alone at its
// box's size, at any scale and light, clipped at the window's edge; behind
// them the window's bitmap stretched over it, or its colour.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "gauge_host/draw/compositor.h"
#include "tests/gauge_host/panel/panel_fixture.h"

namespace {

const std::string Window = "[Window Titles]\nWindow00=Main\n[Window00]\n";

// The largest channel difference between the window's pixels in box and
// the gauge drawn alone, over the part of box inside the window.
int LargestDifferenceIn(const Frame& window, const PixelRect& box, const Frame& alone)
{
    int largest = 0;
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, window.height); ++y)
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, window.width); ++x) {
            const RgbColour a = window.At(x, y), b = alone.At(x - box.x, y - box.y);
            largest = std::max({largest, abs(a.r - b.r), abs(a.g - b.g), abs(a.b - b.b)});
        }
    return largest;
}

class PanelFrameTest : public PanelTest {};

TEST_F(PanelFrameTest, EachPlacementIsTheGaugeDrawnAloneAtItsSize)
{
    // Behind the gauges the colour behind a gauge alone, so every pixel of
    // a box compares; the last placement reaches past two edges.
    ASSERT_TRUE(Open(Window + "size_mm=1024,768\nbackground_color=38,42,48\n"
                     "gauge00=ZARO!TIY, 10, 20, 200\n"
                     "gauge01=ZARO!TIY, 300, 40, 100\n"
                     "gauge02=ZARO!TIY, 500, 300, 250\n"
                     "gauge03=ZARO!TIY, 900, 650, 200\n"));
    ASSERT_EQ(PanelColour, (RgbColour{38, 42, 48}));
    Click(380, 60, 16);  // the knob turned to 10 degrees
    for (const View view : {View{1, Light::Day}, View{2, Light::Day}, View{1.5, Light::Night}}) {
        session->SetView(view);
        session->RunFrame();
        const Frame& frame = session->frame();
        ASSERT_EQ(frame.width, FrameSize(1024, view.scale));
        ASSERT_EQ(frame.height, FrameSize(768, view.scale));
        for (size_t i = 0; i < session->placements(); ++i) {
            const PlacedGauge& gauge = session->gauge(i);
            const PanelBox& box = session->placement(i).pixels;
            const View alone_view{view.scale * box.width / gauge.width(), view.light};
            Frame alone;
            DrawGauge(gauge.drawn_elements(), gauge.width(), gauge.height(), alone_view, &alone);
            const PixelRect at = {FrameSize(box.x, view.scale), FrameSize(box.y, view.scale), alone.width,
                                  alone.height};
            EXPECT_LE(LargestDifferenceIn(frame, at, alone), 1)
                << session->placement(i).key << " at scale " << view.scale;
        }
        EXPECT_EQ(frame.At(0, 0), Dimmed(PanelColour, LightBrightness(view))) << "off every gauge";
    }
}

// face.bmp, 600 x 600, over windows of other shapes: each window pixel
// takes the bitmap pixel under its centre; a gauge's transparent corner
// shows it.
TEST_F(PanelFrameTest, TheBackgroundBitmapIsStretchedOverTheWindow)
{
    std::filesystem::copy_file(std::string(ARTWORK_DIR) + "/face.bmp", PathOf("Back.bmp"));
    std::vector<uint8_t> file;
    ASSERT_TRUE(ReadFileBytes(PathOf("Back.bmp"), &file));
    Dib bitmap;
    const uint8_t* dib;
    size_t size;
    std::string error;
    ASSERT_TRUE(DibInBmpFile(file, &dib, &size));
    ASSERT_TRUE(ReadDib(dib, size, &bitmap, &error)) << error;
    auto bitmap_at = [&](int x, int y) {
        const uint8_t* p = &bitmap.rgb[(size_t(y) * bitmap.width + x) * 3];
        return RgbColour{p[0], p[1], p[2]};
    };

    ASSERT_TRUE(Open(Window + "size_mm=300,150\nfile=back.bmp\ngauge00=ZARO!TIY, 0, 0, 100\n"));
    session->RunFrame();
    const struct {
        View view;
        int across, down;  // bitmap pixels a frame pixel
    } cases[] = {{{1, Light::Day}, 2, 4}, {{2, Light::Day}, 1, 2}, {{2, Light::Night}, 1, 2}};
    for (const auto& c : cases) {
        session->SetView(c.view);
        const Frame& frame = session->frame();
        ASSERT_EQ(frame.width, 600 / c.across);
        ASSERT_EQ(frame.height, 600 / c.down);
        const uint32_t brightness = LightBrightness(c.view);
        int wrong = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const bool under_gauge = x < 100 * c.view.scale && y < 100 * c.view.scale;
                const RgbColour expected = Dimmed(bitmap_at(x * c.across + c.across / 2, y * c.down + c.down / 2),
                                                  brightness);
                wrong += !under_gauge && !(frame.At(x, y) == expected);
            }
        EXPECT_EQ(wrong, 0) << "scale " << c.view.scale;
        EXPECT_EQ(frame.At(0, 0), Dimmed(bitmap_at(c.across / 2, c.down / 2), brightness))
            << "the gauge's transparent corner";
    }
}

TEST_F(PanelFrameTest, TheBackgroundColourFillsTheWindowDimmedAtNight)
{
    const struct {
        std::string setting;
        RgbColour colour;
    } cases[] = {{"background_color=10,200,30\n", {10, 200, 30}}, {"", {0, 0, 0}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(Window + "size_mm=64,48\n" + c.setting));
        for (const View view : {View{1, Light::Day}, View{1, Light::Night}}) {
            session->SetView(view);
            const Frame& frame = session->frame();
            ASSERT_EQ(frame.width, 64);
            ASSERT_EQ(frame.height, 48);
            const RgbColour expected = Dimmed(c.colour, LightBrightness(view));
            int wrong = 0;
            for (int y = 0; y < frame.height; ++y)
                for (int x = 0; x < frame.width; ++x)
                    wrong += !(frame.At(x, y) == expected);
            EXPECT_EQ(wrong, 0) << c.setting << (view.light == Light::Night ? " at night" : " by day");
        }
    }
}

}  // namespace
