// scenario_runner.h: plays a parsed scenario on a started stage: a panel
// window, or a gauge alone as a window of one placement (stage.h).
//
// Usage:
//   EventsCsv events;  // events_csv.h
//   if (!events.Open(&stage, "out/demo", &error)) ...
//   RunOptions options;
//   options.events = &events;
//   int status = RunScenario(&stage, scenario, "out/demo", stdout, stderr, options);
//
// Key events are printed as they are sent; a failed expectation prints
// "FILE:LINE: expected ..., got ..." on err and the run goes on. The run
// flushes options.events (required) after every frame and command, and
// closes it at its end: it holds every key event (frame, time_s, event,
// value; in a panel window also the placement that sent it).
// Snapshot paths are taken inside DIR (the parser refuses any other); the references of
// `expect snapshot` from the scenario's own folder. A snapshot that differs
// is a failed expectation, and DIR gets NAME.actual.png and NAME.diff.png.
// With options.update_snapshots each reference is written instead of
// checked; with options.animation every drawn frame also goes there.
//
// With out or err null, what would go there is not printed: a suite
// prints a line of its own for each scenario from the outcome.
//
// The outcome's status: ExitOk when every expectation held, ExitFailed
// when one failed, ExitBadInput when the scenario cannot run on this stage
// (FILE:LINE: ...) -- refused before anything runs: a click or hold that
// would reach no gauge, an expectation that names no placement or, in a
// window of several, none at all; or as it runs: a reference picture that
// is missing, unreadable or of another size.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

#include "common/exit_status.h"
#include "gauge_host/scenario/scenario.h"
#include "gauge_host/stage/stage.h"

struct ScenarioOutcome {
    int status = ExitOk;
    int expectations = 0;  // checked, held or not
    int64_t frames = 0;
    std::vector<std::string> problems;  // each line printed on err: the failures, or why it cannot run
};

ScenarioOutcome RunScenario(Stage* stage, const Scenario& scenario, const std::string& out_dir, FILE* out, FILE* err,
                            const RunOptions& options);

// The first command that would press a button where it reaches no gauge,
// and where that is (Stage::Off); null when none does.
const ScenarioCommand* PressReachingNothing(const Stage& stage, const Scenario& scenario, std::string* where);
