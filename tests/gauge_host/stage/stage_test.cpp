// A panel window with its gauges working: the module loaded once and its
// one setting shown and changed by every placement, a change of the
// watched variable sent once by the placement whose callback saw it, the
// mouse routed by window pixels to the placement on top, and a window that
// cannot be placed refused with its lines.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "gauge/face.h"
#include "gauge_host/draw/placeholder_mark.h"
#include "gauge_host/placed_gauge/gauge_readings.h"
#include "tests/gauge_host/panel/panel_fixture.h"

namespace {

const std::string Window = "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=1024,768\n";

// TIY at 200 and at 100 wide: its halves turn the setting left and right.
const std::string TwoSizes = Window +
                             "gauge00=ZARO!TIY, 10, 10, 200\n"
                             "gauge01=ZARO!TIY, 300, 10, 100\n";

// Every key event a stage sends, as a watcher sees it.
struct SentEvents : KeyEventWatcher {
    explicit SentEvents(Stage* stage) : stage(stage) { stage->Watch(this); }
    ~SentEvents() { stage->Unwatch(this); }
    void Sent(const Stage&, const PlacedKeyEvent& event) override { sent.push_back(event); }
    Stage* stage;
    std::vector<PlacedKeyEvent> sent;
};

class StageTest : public PanelTest {
protected:
    std::string RightReadout(size_t placement) const
    {
        const PlacedGauge& gauge = session->gauge(placement);
        return gauge.Text(*FindReadout(gauge, true));
    }
    double Knob(size_t placement) const { return FindKnob(session->gauge(placement))->degrees; }
};

TEST_F(StageTest, PlacementsShareTheModuleAndItsSetting)
{
    ASSERT_TRUE(Open(TwoSizes));
    EXPECT_EQ(loads, std::vector<std::string>{PathOf("ZARO.gau")}) << "one load for both placements";
    ASSERT_EQ(session->placements(), 2u);
    session->RunFrame();
    const Frame before = session->frame();

    Click(380, 60, 16);  // the small one's right half: 16 steps of 100, shown as 10
    EXPECT_EQ(YawAmount, 1600);
    for (size_t i : {0, 1}) {
        EXPECT_EQ(RightReadout(i), " 10") << session->placement(i).key;
        EXPECT_EQ(Knob(i), 10) << session->placement(i).key;
    }
    const Frame& after = session->frame();
    for (size_t i : {0, 1}) {
        const PanelBox& box = session->placement(i).pixels;
        int changed = 0;
        for (int y = box.y; y < box.y + box.height; ++y)
            for (int x = box.x; x < box.x + box.width; ++x)
                changed += !(after.At(x, y) == before.At(x, y));
        EXPECT_GT(changed, 0) << session->placement(i).key << " drew nothing new";
    }
}

// The module watches variable 558 in its one state: the first placement's
// callback sees a change and sends the event, the second sees none.
TEST_F(StageTest, AChangeOf558IsOneEventFromTheFirstPlacement)
{
    ASSERT_TRUE(Open(TwoSizes));
    SentEvents watcher(session.get());
    Click(380, 60, 3);  // the setting at 300
    EXPECT_TRUE(watcher.sent.empty());
    const struct {
        double value;
        int32_t sent;
    } changes[] = {{0.5, -300}, {0.5, 0}, {0.2, 300}};
    size_t events = 0;
    for (const auto& change : changes) {
        session->SetVariable(MonitoredVariable, change.value);
        session->RunFrame();
        if (change.sent == 0) {
            EXPECT_EQ(watcher.sent.size(), events) << "no change, no event";
            continue;
        }
        ASSERT_EQ(watcher.sent.size(), ++events) << change.value;
        EXPECT_EQ(session->key_events_sent(), int64_t(events));
        const PlacedKeyEvent& e = watcher.sent.back();
        EXPECT_EQ(session->placement(e.placement).key, "gauge00");
        EXPECT_EQ(e.event.event, YawEvent);
        EXPECT_EQ(e.event.value, change.sent);
        EXPECT_EQ(e.event.frame, session->frames());
    }
}

// A session stopped and started again -- the live window's last good
// panel, when the one read anew will not start -- runs on the modules it
// holds, every placement clicked and drawn as before, the setting kept in
// the module.
TEST_F(StageTest, AStoppedSessionStartsAgainOnItsModules)
{
    ASSERT_TRUE(Open(TwoSizes));
    Click(380, 60, 16);
    session->Stop();
    std::string error;
    ASSERT_TRUE(session->Start(&error)) << error;
    EXPECT_EQ(loads.size(), 1u) << "no module loaded again";
    Click(50, 60);  // gauge00's left half: a step back
    EXPECT_EQ(YawAmount, 1500);
    for (size_t i : {0, 1}) {
        EXPECT_EQ(RightReadout(i), "  9") << session->placement(i).key;
        EXPECT_TRUE(session->gauge(i).has_frame()) << session->placement(i).key;
    }
}

// gauge01 overlaps the right half of gauge00 and lies on top of it; gauge02's
// box is taller than its gauge.
TEST_F(StageTest, TheMouseReachesThePlacementOnTopAtItsFacePixel)
{
    ASSERT_TRUE(Open(Window +
                     "gauge00=ZARO!TIY, 0, 0, 200\n"
                     "gauge01=ZARO!TIY, 100, 0, 200\n"
                     "gauge02=ZARO!TIY, 600, 0, 100, 300\n"));
    const struct {
        int x, y;
        const char* key;  // "" for none
        bool on_face;
        int face_x, face_y;
        int32_t step;  // of the setting, at a click
        int32_t cursor;
    } points[] = {
        {50, 100, "gauge00", true, 151, 301, -100, CURSOR_DOWN_ARROW},  // 3 face pixels a window pixel
        {150, 100, "gauge01", true, 151, 301, -100, CURSOR_DOWN_ARROW},  // gauge00's right half, under gauge01's left
        {250, 100, "gauge01", true, 451, 301, 100, CURSOR_UP_ARROW},
        {650, 50, "gauge02", true, 303, 303, 100, CURSOR_UP_ARROW},  // 6 face pixels a window pixel
        {650, 200, "gauge02", false, 0, 0, 0, CURSOR_NONE},  // in its box, below its gauge
        {500, 500, "", false, 0, 0, 0, CURSOR_NONE},
        {-1, 0, "", false, 0, 0, 0, CURSOR_NONE},
    };
    for (const auto& p : points) {
        const WindowPoint at = session->At(p.x, p.y);
        const std::string where = std::to_string(p.x) + "," + std::to_string(p.y);
        EXPECT_EQ(at.placement == NoPlacement ? "" : session->placement(at.placement).key, p.key) << where;
        EXPECT_EQ(at.on_face, p.on_face) << where;
        if (p.on_face) {
            EXPECT_EQ(at.face_x, p.face_x) << where;
            EXPECT_EQ(at.face_y, p.face_y) << where;
        }
        const Hit hit = session->HitAt(p.x, p.y);
        EXPECT_EQ(hit.cursor, p.cursor) << where;
        EXPECT_EQ(hit.tooltip, p.on_face ? TooltipText : "") << where;
        const int32_t before = YawAmount;
        EXPECT_EQ(session->Press(p.x, p.y, MouseButton::Left), p.step != 0) << where;
        session->Release();
        EXPECT_EQ(YawAmount - before, p.step) << where;
    }
}

// A held button repeats on the placement it went to, its frames counted by
// the panel's (the press's call, then from 0.5 s on 10 a second). The
// repeats come before any placement's update, so gauge00, which runs
// before the held gauge01, shows each step in the frame it was made.
TEST_F(StageTest, AHoldRepeatsUntilReleased)
{
    ASSERT_TRUE(Open(TwoSizes));
    ASSERT_TRUE(session->Press(380, 60, MouseButton::Left));
    for (int i = 0; i < 18; ++i) {
        session->RunFrame();
        EXPECT_EQ(Knob(0), YawAmount / 160) << "frame " << session->frames();
        EXPECT_EQ(Knob(1), YawAmount / 160) << "frame " << session->frames();
    }
    EXPECT_EQ(YawAmount, 700);
    session->Release();
    session->RunFrame();
    EXPECT_EQ(YawAmount, 700);
}

// A placement the stage cannot run is a placeholder: its box marked over
// the background (a mark at its position where no size is known, nothing
// where its size is 0), one line each; the gauges it can run draw and take
// clicks as in any window.
TEST_F(StageTest, PlacementsItCannotRunAreMarkedAndTheRestRun)
{
    ASSERT_TRUE(Open(Window +
                     "gauge00=Missing!EICAS, 400, 100, 200, 100, CP\n"
                     "gauge01=ZARO!TIY, 10, 10, 200\n"
                     "gauge02=Sound!Sound, 0, 0, 0, 0, engine.ini\n"
                     "gauge03=Absent!Clock, 700, 300\n"));
    ASSERT_EQ(session->placements(), 1u);
    EXPECT_EQ(session->key(0), "gauge01");
    EXPECT_EQ(session->placeholders(), 3u);
    const std::string at = PathOf("panel.cfg") + ":", missing = " is not in the panel folder (" + folder +
                                                                "), and no --gauges folder was given";
    EXPECT_EQ(session->problems(),
              (std::vector<std::string>{at + "5: gauge00 (Missing!EICAS) is not run, its box marked: Missing.gau" + missing,
                                        at + "7: gauge02 (Sound!Sound) is not run: Sound.gau" + missing,
                                        at + "8: gauge03 (Absent!Clock) is not run, its box marked: Absent.gau" + missing}));

    Click(160, 60, 3);  // TIY's right half
    EXPECT_EQ(YawAmount, 300);
    const Frame& frame = session->frame();
    EXPECT_EQ(frame.At(400, 100), PlaceholderColour);  // gauge00's outline
    EXPECT_EQ(frame.At(599, 199), PlaceholderColour);
    int label = 0;  // white dots of MISSING!EICAS in its top left
    for (int y = 100; y < 120; ++y)
        for (int x = 400; x < 500; ++x)
            label += frame.At(x, y) == RgbColour{255, 255, 255};
    EXPECT_GT(label, 50);
    EXPECT_EQ(frame.At(700, 300), PlaceholderColour);  // gauge03's mark, no size known
    EXPECT_EQ(frame.At(0, 0), (RgbColour{0, 0, 0}));  // gauge02 runs unseen: nothing drawn
    EXPECT_EQ(frame.At(1000, 700), (RgbColour{0, 0, 0}));
}

// Each refusal is the panel's own line for what stops the window being
// placed, or the session's when the panel had none.
TEST_F(StageTest, AWindowThatCannotBePlacedIsRefusedWithItsLines)
{
    Write("junk.bmp", "not a bitmap");
    ASSERT_EQ(mkfifo(PathOf("pipe.bmp").c_str(), 0600), 0);  // no writer: a read would wait for good
    const struct {
        std::string lines;
        std::string error;  // after "PANEL:"
        double scale = 1;
    } cases[] = {
        {Window + "file=absent.bmp\ngauge00=ZARO!TIY, 0, 0, 100\n", "5: background file absent.bmp is not in"},
        {Window + "file=junk.bmp\ngauge00=ZARO!TIY, 0, 0, 100\n", "5: " + PathOf("junk.bmp") + " is not a .bmp file"},
        {Window + "file=pipe.bmp\n",
         "5: " + PathOf("pipe.bmp") + ": cannot read the background bitmap: a pipe or FIFO, not a file"},
        // Held whole, such a frame would not fit a 32-bit process.
        {"[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=8192,4096\n",
         "3: [Window00] at scale 4 would be 32768 x 16384 pixels, more than the 8192 x 8192 gauge-host draws", 4},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Open(c.lines, View{c.scale, Light::Day}, &error)) << c.lines;
        const std::string expected = PathOf("panel.cfg") + ":" + c.error;
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
    }
}

}  // namespace
