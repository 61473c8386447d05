// stage_commands.h: `run` and `snapshot`, one path each for a gauge alone
// and a panel window: each command plays on a ScenarioStage
// (scenario_stage.h), made of the module's gauge (OnGauge) or of the
// panel configuration's window (OnPanelWindow), and starts it itself, so a
// run that ends early while the gauges start still writes its events.
//
// Usage:
//   return panel ? OnPanelWindow(options, RunCommand) : OnGauge(options, RunCommand);
//
// The commands room, gauge_host/commands/, holds the program: main
// (gauge_host.cpp), what describe, run, snapshot and show do, the lock of
// a run's --out folder, the Linux launcher. It may use every room.
#pragma once

#include "gauge_host/command_line/command_line.h"
#include "gauge_host/scenario/scenario_stage.h"

using StageCommand = int (*)(ScenarioStage* stage, const Options& options);

// The scenario played: the --out lock, --animation, --strict, the early
// end's writer; the exit status of RunScenario (scenario_runner.h).
int RunCommand(ScenarioStage* stage, const Options& options);
// The --var and --click steps played as a scenario's lines, then a frame.
int SnapshotCommand(ScenarioStage* stage, const Options& options);

// The command on the module's gauge (--gauge), loaded with the Windows
// loader; ExitBadInput with its line when it cannot be.
int OnGauge(const Options& options, StageCommand command);
// The command on the panel configuration's window (--window), its modules
// found in its folder and --gauges; ExitBadInput with its line when the
// file cannot be read or holds no such window.
int OnPanelWindow(const Options& options, StageCommand command);
