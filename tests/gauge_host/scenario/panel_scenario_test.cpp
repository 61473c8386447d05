// Scenarios played on a panel window of the real gauge: a press reaches
// the gauge on top under its window pixel, each line that reads a gauge
// reads the placement it names, a line that could mean several is refused
// before anything runs, and each key event is logged once, with the
// placement that sent it.
#include <gtest/gtest.h>

#include "gauge/face.h"
#include "gauge_host/stage/stage.h"
#include "gauge_host/scenario/session_recorder.h"
#include "gauge/yaw_controller.h"
#include "tests/gauge_host/panel/panel_fixture.h"
#include "tests/gauge_host/scenario/played_scenario.h"

namespace {

// TIY at 200 wide, and at 100 wide in a box twice as tall as its gauge.
const std::string TwoSizes =
    "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=1024,768\n"
    "gauge00=ZARO!TIY, 10, 10, 200\n"
    "gauge01=ZARO!TIY, 300, 10, 100, 200\n";

class PanelScenarioTest : public PanelTest {
protected:
    RunResult Run(const std::string& text)
    {
        return Played(session.get(), text, "p.scenario", OutFolder());
    }
    std::string OutFolder() const { return folder + "/out"; }
    std::string Events() const
    {
        std::vector<uint8_t> bytes;
        return ReadFileBytes(OutFolder() + "/events.csv", &bytes) ? std::string(bytes.begin(), bytes.end()) : "";
    }
};

TEST_F(PanelScenarioTest, EachLineReadsThePlacementItNames)
{
    ASSERT_TRUE(Open(TwoSizes));
    const RunResult r = Run(std::string("click 380 60\n")  // gauge01's right half: a step of 100
                            + "click 380 60\n"
                            "expect readout right \"  1\" in gauge00\n"
                            "expect readout right \"  1\" in GAUGE01\n"
                            "expect knob 1 in 50 50\n"
                            "expect knob 1 in 310 20\n"
                            "expect cursor 380 60 up\n"
                            "expect cursor 50 50 down in gauge00\n"
                            "expect cursor 350 150 none in gauge01\n"  // in its box, below its gauge
                            "expect cursor 600 600 none\n"
                            "expect tooltip \"" +
                            std::string(TooltipText) + "\" in gauge01\n");
    EXPECT_EQ(r.status, ExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("p.scenario: 9 of 9 expectations held; 2 frames, 0 key events"), std::string::npos) << r.out;
}

// Refused before anything runs, each with its line: nothing printed on
// out, no frame run, no events written.
TEST_F(PanelScenarioTest, ALineThatNamesNoPlacementIsRefused)
{
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"expect knob 0", "'expect knob' reads one gauge, and [Window00] places 2 (gauge00, gauge01): name one, as "
                          "in 'expect knob 0 in gauge00'"},
        {"expect tooltip \"t\"", "'expect tooltip' reads one gauge, and [Window00] places 2 (gauge00, gauge01): name "
                                 "one, as in 'expect tooltip \"t\" in gauge00'"},
        {"expect knob 0 in gauge07", "no placement gauge07 in [Window00] (it places gauge00, gauge01)"},
        {"expect readout left \"\" in 600 600", "point (600, 600) is on no placement of [Window00]"},
        {"expect cursor 50 50 up in gauge01", "point (50, 50) is on gauge00, not on gauge01 that 'in gauge01' names"},
        {"expect cursor 600 600 none in 50 50",
         "point (600, 600) is on no placement, not on gauge00 that 'in 50 50' names"},
        {"click 600 600",
         "point (600, 600) is on no gauge of the 1024 x 768 window [Window00]: a click there would reach nothing"},
        {"hold 350 150 1", "point (350, 150) is in gauge01's box, off its gauge: a hold there would reach nothing"},
    };
    ASSERT_TRUE(Open(TwoSizes));
    for (const auto& c : cases) {
        const RunResult r = Run(std::string("frame\n") + c.line + "\n");
        EXPECT_EQ(r.status, ExitBadInput) << c.line;
        EXPECT_EQ(r.err, std::string("p.scenario:2: ") + c.error + "\n");
        EXPECT_EQ(r.out, "") << c.line;
        EXPECT_EQ(session->frames(), 0) << c.line;
        EXPECT_EQ(Events(), "frame,time_s,event,value,placement\n") << c.line << ": opened before the run";
    }
}

// The module sends an event once, from the first placement whose callback
// sees the change: logged once, naming it, in the printed line, in the
// failure that quotes it and in events.csv's last column.
TEST_F(PanelScenarioTest, EachEventNamesThePlacementThatSentIt)
{
    ASSERT_TRUE(Open(TwoSizes));
    const RunResult r = Run("click 380 60\n"
                            "var 558 0.4\n"
                            "frame\n"
                            "expect event 0x000100E4 -200\n");
    EXPECT_EQ(r.status, ExitFailed);
    EXPECT_EQ(r.err, "p.scenario:4: expected event 0x000100E4 -200, got event 0x000100E4 -100 at frame 2 from "
                     "gauge00\n");
    EXPECT_NE(r.out.find("frame     2     0.111 s  event 0x000100E4 -100 from gauge00\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(Events(), "frame,time_s,event,value,placement\n2,0.111,0x000100E4,-100,gauge00\n");
}

// The live window's recording of a panel window: points in window
// pixels, each placement's readouts and knob named; replayed on the panel
// as freshly loaded, every expectation holds.
TEST_F(PanelScenarioTest, ARecordedSessionNamesEachPlacementAndReplays)
{
    ASSERT_TRUE(Open(TwoSizes));
    Stage& stage = *session;
    SessionRecorder recorder;
    stage.Watch(&recorder);
    auto press = [&](int x, int y) {
        stage.Press(x, y, MouseButton::Left);
        recorder.Press(stage.frames(), x, y, MouseButton::Left);
    };
    auto release = [&] {
        stage.Release();
        recorder.Release(stage.frames());
    };
    press(380, 60);  // gauge01's right half
    release();
    stage.RunFrame();
    press(50, 60);  // gauge00's left half, held 30 frames: a step, then 12 repeats
    for (int i = 0; i < 30; ++i)
        stage.RunFrame();
    release();
    stage.SetVariable(MonitoredVariable, 0.4);
    recorder.SetVariable(stage.frames(), MonitoredVariable, 0.4);
    stage.RunFrame();
    const std::string text = recorder.Finish(stage, "");
    stage.Unwatch(&recorder);
    const std::string ending = text.substr(text.find("\n# as the session ended\n"));
    EXPECT_EQ(ending, "\n# as the session ended\n"
                      "expect event 0x000100E4 1200\n"
                      "expect no-event\n"
                      "expect readout left \"  7\" in gauge00\n"
                      "expect readout right \"\" in gauge00\n"
                      "expect knob -7 in gauge00\n"
                      "expect readout left \"  7\" in gauge01\n"
                      "expect readout right \"\" in gauge01\n"
                      "expect knob -7 in gauge01\n")
        << text;

    YawAmount = 0;
    LastMonitoredValue = 0.0;
    ASSERT_TRUE(Open(TwoSizes));
    const RunResult r = Run(text);
    EXPECT_EQ(r.status, ExitOk) << text << r.err;
    EXPECT_NE(r.out.find("p.scenario: 8 of 8 expectations held"), std::string::npos) << r.out;
}

}  // namespace
