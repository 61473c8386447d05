// command_line.h: gauge-host's commands, options and help texts.
//
//   gauge-host describe MODULE|PANEL.CFG [--areas OUT.png]
//   gauge-host run MODULE|PANEL.CFG SCENARIO [--out DIR] [--scale S] [--light day|night]
//                  [--update-snapshots] [--strict] [--animation FILE.png [--fps N]]
//   gauge-host snapshot MODULE|PANEL.CFG OUT.png [--click X Y [COUNT]] [--var N VALUE] [--scale S]
//                  [--light day|night]
//   gauge-host show MODULE|PANEL.CFG [--size PIXELS] [--light day|night] [--log FILE]
//                  [--record FILE.scenario]
//
// Every command also takes --gauge NAME (default: the module's first
// gauge) and --help; those that run the module --fpu 24|53|64 and
// --call-timeout SECONDS. Those that take a panel configuration take
// --gauges DIR, and those that run one --window N|TITLE|VCockpitNN.
// Whether the file is a module or a panel configuration is told from the
// file itself (panel_reader.h), not here. Options take their value as the next word or after
// '=' (--scale=2), and none may be empty; --update-snapshots and --strict
// take none. Numbers are read as common/numbers.h reads them, as in
// scenarios. A word @FILE stands for the lines of FILE (argument_files.h).
//
// The command-line room, gauge_host/command_line/, holds the two tables
// (options_table.h, commands_table.h), the parser, files of arguments
// (argument_files.h) and every help text (help_text.cpp). It may use
// scenario/, pictures/, panel/, host/, draw/, records/, common/.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "gauge_host/draw/element_state.h"
#include "gauge_host/scenario/scenario.h"

constexpr double MinScale = 0.1, MaxScale = 8;
constexpr int MaxClicks = 10000;  // a snapshot --click's COUNT
constexpr int MinShowSize = 100, MaxShowSize = 2400;  // the gauge's width in the window
// The x87 precision (bits) a module's calls run at: 53 as most hosts leave
// it; 24 as a Direct3D 9 program does; 64 as some runtimes do.
constexpr int DefaultFpuBits = 53;
constexpr int DefaultCallTimeout = 5, MaxCallTimeout = 3600;  // seconds a call into the module may take; 0: no limit

// snapshot's --click X Y [COUNT] and --var N VALUE, in their order: the
// scenario command each is, played `times` times (a --click's COUNT).
struct SnapshotStep {
    ScenarioCommand command;
    int times = 1;
};

struct Options {
    enum Command { Help, Describe, Run, Snapshot, Show };
    Command command = Help;
    Command help_for = Help;  // with Help: the command whose help was asked for
    std::string module, scenario, png, areas, out_dir, gauge, log;  // module: or a panel configuration
    std::string window;  // a panel's window: N, TITLE or VCockpitNN; "" for the first that places a gauge
    std::string gauges;  // the simulator's gauges folder, where a panel's modules are looked for after its own
    std::string record;  // show: the scenario file the session goes to
    std::string animation;  // run: the APNG file
    int fps = 0;  // run: the animation's frames a second; 0 until parsed, then the scenario's by default
    bool update_snapshots = false;  // run
    bool strict = false;            // run: a scenario must hold an expectation
    View view;
    std::vector<SnapshotStep> steps;
    int size = 0;  // show: 0 draws the face at its own size
    int fpu_bits = DefaultFpuBits;
    int call_timeout = DefaultCallTimeout;
};

// False with a one-line message for a command line that makes no sense.
bool ParseCommandLine(int argc, const char* const* argv, Options* options, std::string* error);

// What snapshot plays: its steps, each as often as given, then a frame.
Scenario SnapshotScenario(const Options& options);

std::string HelpText(Options::Command command);
