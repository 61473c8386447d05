// What a placed gauge's host does with it: its start, refused with the
// module named; a press, for the buttons an area asks for; the held
// button's repeats; an area's key event.
#include <gtest/gtest.h>

#include "tests/gauge_host/placed_gauge_fixture.h"

namespace {

TEST_F(PlacedGaugeTest, PressCallsOnlyForTheButtonsAnAreaAsksFor)
{
    Start();
    EXPECT_FALSE(host->Press(450, 300, MouseButton::Right)) << "the areas ask for the left button only";
    EXPECT_EQ(YawAmount, 0);
    EXPECT_FALSE(host->Press(650, 300, MouseButton::Left)) << "no area off the face";
    EXPECT_EQ(YawAmount, 0);
    EXPECT_TRUE(host->Press(450, 300, MouseButton::Left));
    EXPECT_EQ(YawAmount, 100);
    host->Release();
    EXPECT_TRUE(host->Press(299, 300, MouseButton::Left));
    EXPECT_EQ(YawAmount, 0);
    host->Release();

    // An area that asks for the right button only.
    GaugeRecords right_only = module.records.gauges[0];
    right_only.mouse_areas[RightChild].rect.flags = MOUSE_RIGHT_SINGLE;
    Start(right_only);
    EXPECT_FALSE(host->Press(450, 300, MouseButton::Left));
    EXPECT_EQ(YawAmount, 0);
    EXPECT_TRUE(host->Press(450, 300, MouseButton::Right));
    EXPECT_EQ(YawAmount, 100);
}

// The area's calls while the button stays down, frame after frame: the
// press's own call, then from 0.5 s on 10 a second (frames at 18 a second).
TEST_F(PlacedGaugeTest, HeldButtonRepeatsOnlyWhereTheAreaAsks)
{
    Start();
    host->Press(450, 300, MouseButton::Left);
    struct Step {
        int frames_held;
        int calls;
    } steps[] = {{1, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 3}, {18, 7}, {36, 17}};
    int frames = 0;
    for (const Step& s : steps) {
        for (; frames < s.frames_held; ++frames)
            host->RunFrame();
        EXPECT_EQ(YawAmount, 100 * s.calls) << "after " << s.frames_held << " frames held";
    }
    host->Release();
    host->RunFrame();
    host->RunFrame();
    EXPECT_EQ(YawAmount, 1700) << "no call after the release";

    GaugeRecords no_repeat = module.records.gauges[0];
    no_repeat.mouse_areas[RightChild].rect.flags = MOUSE_LEFT_SINGLE;
    YawAmount = 0;
    Start(no_repeat);
    host->Press(450, 300, MouseButton::Left);
    for (int i = 0; i < 36; ++i)
        host->RunFrame();
    EXPECT_EQ(YawAmount, 100) << "without the repeat flag only the press calls";
}

TEST_F(PlacedGaugeTest, AreaEventIdIsSentAtThePress)
{
    GaugeRecords with_event = module.records.gauges[0];
    with_event.mouse_areas[LeftChild].rect.event_id = 0x00010001;
    Start(with_event);
    host->Press(10, 10, MouseButton::Left);
    host->Release();
    ASSERT_EQ(key_events.size(), 1u);
    EXPECT_EQ(key_events[0].event, 0x00010001u);
    EXPECT_EQ(key_events[0].value, 0);
    EXPECT_EQ(YawAmount, -100);
}

// A start that fails says which module and which gauge, and why.
TEST_F(PlacedGaugeTest, StartGaugeNamesTheModuleAndTheGauge)
{
    BitmapLoader none = [](void*, int32_t, std::vector<uint8_t>*, std::string* error) {
        *error = "no such resource";
        return false;
    };
    PlacedGauge unplaced(module.records.gauges[0], none, View{});
    std::string error;
    EXPECT_FALSE(StartGauge(&unplaced, nullptr, "ZARO.gau", &error));
    EXPECT_EQ(error, "ZARO.gau: gauge \"" + module.records.gauges[0].name + "\": bitmap 4357: no such resource");
    unplaced.Stop();

    // Held whole, a frame that large would not fit a 32-bit process.
    PlacedGauge huge(module.records.gauges[0], module.bitmaps, View{14});
    EXPECT_FALSE(StartGauge(&huge, nullptr, "ZARO.gau", &error));
    EXPECT_EQ(error, "ZARO.gau: gauge \"" + module.records.gauges[0].name +
                         "\": its 600 x 600 face at scale 14 would be 8400 x 8400 pixels, more than the 8192 x 8192 "
                         "gauge-host draws");
    huge.Stop();

    host = std::make_unique<PlacedGauge>(module.records.gauges[0], module.bitmaps, View{});
    EXPECT_TRUE(StartGauge(host.get(), nullptr, "ZARO.gau", &error)) << error;
    EXPECT_EQ(host->width(), 600);
}

}  // namespace
