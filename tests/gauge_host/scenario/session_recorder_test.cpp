// Sessions recorded as the live window records them, on the real gauge:
// the scenario each kind of input becomes, and that run replays it with
// every expectation holding.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <vector>

#include "gauge_host/scenario/events_csv.h"
#include "gauge_host/scenario/scenario_parser.h"
#include "gauge_host/scenario/scenario_runner.h"
#include "gauge_host/scenario/session_recorder.h"
#include "tests/common/temp_folder.h"
#include "tests/gauge_host/gauge_alone_fixture.h"

namespace {

// One step of a recorded session; which of the other fields matter depends on kind, and the
// helpers below fill them in declaration order (kind, a, b, value).
struct Action {
    enum Kind { Frames, Press, RightPress, Release, Var } kind;
    // For Frames, a is the number of frames to run; for Press and RightPress, a and b are the
    // window point; Release and Var use neither.
    int a = 0, b = 0;  // frames; or the point
    double value = 0;  // var 558
};

Action Frames(int count) { return {Action::Frames, count}; }
Action Press(int x, int y) { return {Action::Press, x, y}; }
Action RightPress(int x, int y) { return {Action::RightPress, x, y}; }
Action Release() { return {Action::Release}; }
Action Var558(double value) { return {Action::Var, 0, 0, value}; }

struct SessionCase {
    const char* what;
    std::vector<Action> actions;
    const char* inputs;  // the scenario up to its expectations
};

// The gauge as after a fresh load (StartFresh), as at the start of a
// session and of a run.
class SessionRecorderTest : public GaugeAloneTest {
protected:
    // Does to the host what the window does, telling the recorder.
    std::string Record(const std::vector<Action>& actions)
    {
        // Recording starts from a fresh load because Replay starts from one too, so any
        // expectation the recorder writes at the end has to hold again on replay.
        StartFresh();
        SessionRecorder recorder;
        // The recorder is watched while the inputs run, and unwatched before it goes out of scope
        // so the stage keeps no pointer to it.
        stage->Watch(&recorder);
        for (const Action& a : actions) {
            switch (a.kind) {
            case Action::Frames:
                for (int i = 0; i < a.a; ++i)
                    stage->RunFrame();
                break;
            case Action::Press:
            case Action::RightPress: {
                // Only Press and RightPress reach this branch, so any kind other than Press means
                // the right button.
                const MouseButton button = a.kind == Action::Press ? MouseButton::Left : MouseButton::Right;
                stage->Press(a.a, a.b, button);
                // The recorder is told after the stage has taken the press, with the stage's frame
                // count as it stands then, as the live window would tell it.
                recorder.Press(stage->frames(), a.a, a.b, button);
                break;
            }
            case Action::Release:
                stage->Release();
                recorder.Release(stage->frames());
                break;
            case Action::Var:
                stage->SetVariable(558, a.value);
                recorder.SetVariable(stage->frames(), 558, a.value);
                break;
            }
        }
        // The recorder appends its end-of-session expectations from the stage's state, after the
        // given header; the test strips this header again when it compares.
        const std::string recorded = recorder.Finish(*stage, "# header\n");
        stage->Unwatch(&recorder);
        return recorded;
    }

    // The scenario run on a freshly loaded gauge: its exit status and what it printed.
    int Replay(const std::string& text, std::string* printed)
    {
        // A second fresh load undoes everything the recording changed, so the replay must rebuild
        // that state from the scenario alone.
        StartFresh();
        Scenario scenario;
        std::string error;
        // EXPECT rather than ASSERT, because this helper returns a value; if parsing fails, the
        // run still goes ahead and its status shows the failure.
        EXPECT_TRUE(ParseScenario(text.data(), text.size(), "recorded.scenario", &scenario, &error)) << error;
        char* out_text = nullptr;
        size_t out_size = 0;
        // open_memstream allocates the buffer itself; out_text and out_size are only valid once
        // the stream is closed, and the buffer is freed here after copying.
        FILE* out = open_memstream(&out_text, &out_size);
        TempFolder temp;
        EventsCsv events;
        EXPECT_TRUE(events.Open(stage.get(), temp.path(), &error)) << error;
        RunOptions options;
        options.events = &events;
        // Both output streams go to one buffer, so printed holds everything the run wrote, in
        // order.
        const int status = RunScenario(stage.get(), scenario, temp.path(), out, out, options).status;
        fclose(out);
        printed->assign(out_text, out_size);
        free(out_text);
        return status;
    }
};

TEST_F(SessionRecorderTest, InputsBecomeTheScenarioAndReplayHoldsEveryExpectation)
{
    // These expected texts show the recorder's rules: a hold's seconds are frames divided by 18
    // (40 frames give 2.222222, 3 give 0.166667), and each click line also stands for the frame
    // after it, so Frames(2) after a click leaves a single frame line.
    const SessionCase cases[] = {
        {"a click between frames", {Frames(3), Press(450, 300), Release(), Frames(2)},
         "frame 3\nclick 450 300\nframe\n"},
        {"a press held across frames", {Press(450, 300), Frames(18), Release(), Frames(1)},
         "hold 450 300 1.000000\nframe\n"},
        {"a long hold repeats", {Frames(1), Press(150, 300), Frames(40), Release()},
         "frame\nhold 150 300 2.222222\n"},
        {"two clicks in one frame borrow the next", {Press(150, 300), Release(), Press(150, 300), Release(), Frames(1)},
         "click 150 300\nclick 150 300\n"},
        {"a hold after a click in the same frame keeps the clock",
         {Press(150, 300), Release(), Press(450, 300), Frames(3), Release(), Frames(2)},
         "click 150 300\nhold 450 300 0.166667\nframe\n"},
        {"the right button acts at its press", {RightPress(450, 300), Frames(5), Release()},
         "click 450 300 right\nframe 4\n"},
        {"still held as the session ends", {Press(450, 300), Frames(9)}, "hold 450 300 0.500000\n"},
        {"a variable set during a hold follows it",
         {Press(450, 300), Frames(2), Var558(0.3), Frames(2), Release(), Frames(1)},
         "hold 450 300 0.222222\n# set 2 frames into the hold above\nvar 558 0.3\nframe\n"},
        {"the event's road",
         {Var558(0.4), Frames(1), Press(450, 300), Release(), Frames(1), Press(450, 300), Release(), Frames(1),
          Press(450, 300), Release(), Var558(0.45), Frames(2)},
         "var 558 0.4\nframe\nclick 450 300\nclick 450 300\nclick 450 300\nvar 558 0.45\nframe\n"},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = Record(c.actions);
        const std::string header = "# header\n", ending = "\n# as the session ended\n";
        // The recorded text is the header, then the inputs, then this marker and the expectations;
        // the compared part runs from the end of the header to the marker.
        const size_t end = text.find(ending);
        ASSERT_NE(end, std::string::npos) << text;
        EXPECT_EQ(text.substr(header.size(), end - header.size()), c.inputs);
        std::string printed;
        // A clean exit status together with no printed "expected" is what this test takes to mean
        // every expectation held on replay.
        EXPECT_EQ(Replay(text, &printed), ExitOk) << text << printed;
        EXPECT_EQ(printed.find("expected"), std::string::npos) << printed;
    }
}

// The session ends with 558 changed twice (0.4, then 0.45) around a 40-frame hold, so the ending
// must list two events in order, then no further event, the readouts and the knob.
TEST_F(SessionRecorderTest, EndsWithTheEventsReadoutsAndKnob)
{
    const std::string text =
        Record({Var558(0.4), Frames(1), Press(450, 300), Frames(40), Release(), Var558(0.45), Frames(1)});
    const size_t end = text.find("\n# as the session ended\n");
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_EQ(text.substr(end), "\n# as the session ended\n"
                                "expect event 0x000100E4 0\n"
                                "expect event 0x000100E4 -1900\n"
                                "expect no-event\n"
                                "expect readout left \"\"\n"
                                "expect readout right \" 11\"\n"
                                "expect knob 11\n");
    std::string printed;
    EXPECT_EQ(Replay(text, &printed), ExitOk) << printed;
    // Six expect lines are written above, so all six must be counted as held.
    EXPECT_NE(printed.find("recorded.scenario: 6 of 6 expectations held"), std::string::npos) << printed;
}

}  // namespace
