// scenario_runner.h: plays a parsed scenario on a started panel host.
//
// Usage:
//   int status = RunScenario(&host, scenario, "out/demo", stdout, stderr);
//
// Key events are printed as they happen; a failed expectation prints
// "FILE:LINE: expected ..., got ..." on err and the run goes on. At the
// end DIR/events.csv holds every key event (frame, time_s, event, value).
// Snapshot paths are taken from DIR unless absolute; the references of
// `expect snapshot` from the scenario's own folder. A snapshot that differs
// is a failed expectation, and DIR gets NAME.actual.png and NAME.diff.png.
// With options.update_snapshots each reference is written instead of
// checked; with options.animation every drawn frame also goes there.
//
// Returns the exit status: ExitOk when every expectation held, ExitFailed
// when one failed, ExitBadInput when the scenario cannot run on this gauge
// (FILE:LINE: ...), such as a click or hold off its face, refused before
// anything runs, or a reference picture that is missing, unreadable or of
// another size.
#pragma once

#include <stdio.h>

#include <string>

#include "common/exit_status.h"
#include "gauge_host/host/panel_host.h"
#include "gauge_host/scenario/scenario.h"

int RunScenario(PanelHost* host, const Scenario& scenario, const std::string& out_dir, FILE* out, FILE* err,
                const RunOptions& options = {});

// The first command that would press a button off the face, where it would
// reach no mouse area; null when none does.
const ScenarioCommand* PressOffFace(const PanelHost& host, const Scenario& scenario);

// DIR/events.csv with the host's key events so far.
bool WriteEventsCsv(const PanelHost& host, const std::string& out_dir, std::string* error);
