// scenario_player.h: what a command's run function may do as a scenario
// plays -- drive the stage, check a value, refuse a command this stage
// cannot run -- and the counts the run's summary line gives.
//
// Usage, in a row's run function:
//   p.stage.Press(x, y, MouseButton::Left);
//   p.RunFrame();
//   const PlacedGauge* gauge = GaugeMeant(p, c);  // the placement the line means (scenario_commands.h)
//   p.Check(c, got == expected, "knob 18", "12");  // FILE:LINE: expected knob 18, got 12
//   return p.Refuse(c, "'expect knob' needs a gauge with a needle element");
#pragma once

#include <stdio.h>

#include <deque>
#include <string>
#include <vector>

#include "gauge_host/placed_gauge/placed_gauge.h"
#include "gauge_host/scenario/scenario.h"
#include "gauge_host/stage/stage.h"

class ScenarioPlayer : public KeyEventWatcher {
public:
    ScenarioPlayer(Stage* stage, const Scenario& scenario, const std::string& out_dir, FILE* out, FILE* err,
                   const RunOptions& options);
    ~ScenarioPlayer() { stage.Unwatch(this); }
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    // From then on each key event the stage sends is printed as it is sent,
    // a line on out (in a panel window naming the placement that sent it),
    // and kept for the event expectations still to play.
    void WatchEvents() { stage.Watch(this); }
    void Sent(const Stage& stage, const PlacedKeyEvent& sent) override;

    // The stage's frame, and the animation's and the events file's.
    void RunFrame();
    // For `expect event`: the oldest event no expectation has matched yet,
    // taken; false when there is none.
    bool TakeUnmatchedEvent(PlacedKeyEvent* event);
    // For `expect no-event`: how many events no expectation has matched,
    // and the oldest of them; all of them count as matched from then on.
    int64_t DropUnmatchedEvents(PlacedKeyEvent* oldest);
    // An expectation: counted, and printed when it did not hold.
    void Check(const ScenarioCommand& c, bool held, const std::string& expected, const std::string& got);
    // An expectation that did not hold and says itself: FILE:LINE: MESSAGE.
    void ExpectationFailed(const ScenarioCommand& c, const std::string& message);
    // False: the command cannot run on this gauge; the run stops.
    bool Refuse(const ScenarioCommand& c, const std::string& message);
    // A line on out, or on err, as a message shows it (PrintableLine);
    // neither prints when null. A line on err is kept in problems too.
    void Print(const std::string& line) const;
    void PrintError(const std::string& line);

    const std::string& file() const { return scenario_.file; }

    Stage& stage;
    const std::string& out_dir;
    const RunOptions& options;
    int expectations = 0, failures = 0, snapshots = 0, references_written = 0;
    std::vector<std::string> problems;  // every line printed on err, as shown

private:
    void PrintAtLine(const ScenarioCommand& c, const std::string& message);  // FILE:LINE: MESSAGE

    const Scenario& scenario_;
    FILE* out_;
    FILE* err_;
    // Only as many unmatched events are kept as the event expectations
    // still to play can read, each reading at most one.
    int event_expectations_left_ = 0;
    int64_t unmatched_ = 0;
    std::deque<PlacedKeyEvent> kept_;  // the oldest unmatched ones
};
