// stage_commands.h: `run` and `snapshot`. Each plays on the window the
// command line names -- a panel configuration's, or a module's gauge
// alone, a window of one placement (panel_choice.h) -- opened by OnStage,
// and starts it itself, so a run that ends early while the gauges start
// still writes its events.
//
// Usage:
//   return OnStage(options, RunCommand);
//
// The commands room, gauge_host/commands/, holds the program: main
// (gauge_host.cpp), what describe, run, snapshot and show do, the lock of
// a run's --out folder, the Linux launcher.
#pragma once

#include "gauge_host/command_line/command_line.h"
#include "gauge_host/stage/stage.h"

using StageCommand = int (*)(Stage* stage, const Options& options);

// The scenario played: the --out lock, --animation, --strict, the early
// end's writer; the exit status of RunScenario (scenario_runner.h).
int RunCommand(Stage* stage, const Options& options);
// The --var and --click steps played as a scenario's lines, then a frame.
int SnapshotCommand(Stage* stage, const Options& options);

// The command on the window options.stage names, its modules loaded with
// the Windows loader; ExitBadInput with its line when a file cannot be
// read, the panel holds no such window, or a module will not load.
int OnStage(const Options& options, StageCommand command);
