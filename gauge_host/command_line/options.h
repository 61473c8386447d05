// options.h: what a command line asks for -- the command and every
// option's value (Options), with their bounds. The parser
// (command_line.h) fills it from the two tables (options_table.h,
// commands_table.h).
#pragma once

#include <string>
#include <vector>

#include "gauge_host/draw/element_state.h"
#include "gauge_host/panel/panel_choice.h"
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
    StageChoice stage;  // the module or panel configuration, --gauge, --window, --gauges
    std::vector<std::string> scenarios;  // run: files and folders of them, as given
    std::string png, areas, out_dir, log;
    std::string junit;  // run: the JUnit XML report
    std::string record;  // show: the scenario file the session goes to
    std::string animation;  // run: the APNG file
    int fps = 0;  // run: the animation's frames a second; 0 until parsed, then the scenario's by default
    bool update_snapshots = false;  // run
    bool strict = false;            // run: a scenario must hold an expectation; describe: no warnings; run, snapshot: no placeholder
    View view;
    std::vector<SnapshotStep> steps;
    int size = 0;  // show: 0 draws the face at its own size
    int fpu_bits = DefaultFpuBits;
    int call_timeout = DefaultCallTimeout;
};
