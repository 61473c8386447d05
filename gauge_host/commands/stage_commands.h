// stage_commands.h: `run` and `snapshot`. Each plays on the window the
// command line names -- a panel configuration's, or a module's gauge
// alone, a window of one placement (panel_choice.h) -- and starts it
// itself, so a run that ends early while the gauges start still writes
// its events. snapshot's stage is opened by OnStage; run opens one for
// each scenario, so that none inherits the state of the one before.
//
// Usage:
//   return OnStage(options, SnapshotCommand);
//   return RunCommand(options);
//
// The commands room, gauge_host/commands/, holds the program: main
// (gauge_host.cpp), what describe, run, snapshot and show do, the lock of
// a run's --out folder, the Linux launcher.
#pragma once

#include "gauge_host/command_line/command_line.h"
#include "gauge_host/stage/stage.h"

using StageCommand = int (*)(Stage* stage, const Options& options);

// The scenarios played, each on a fresh stage (scenario_suite.h): the
// --out lock, --animation, --strict, --junit, the early end's writer. One
// scenario file prints as RunScenario does (scenario_runner.h); several,
// or a folder, a line each and a closing line. The exit status: 2 when
// one could not run, else 1 when one failed, else 0.
int RunCommand(const Options& options);
// The --var and --click steps played as a scenario's lines, then a frame.
int SnapshotCommand(Stage* stage, const Options& options);

// The command on the window options.stage names, its modules loaded with
// the Windows loader; ExitBadInput with its line when a file cannot be
// read, the panel holds no such window, or a module will not load.
int OnStage(const Options& options, StageCommand command);
