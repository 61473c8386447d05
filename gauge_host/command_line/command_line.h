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
// The command-line room, gauge_host/command_line/, holds what a command
// line asks for (options.h), the two tables (options_table.h,
// commands_table.h), the parser, files of arguments (argument_files.h) and
// every help text (help_text.cpp).
#pragma once

#include <string>

#include "gauge_host/command_line/options.h"

// False with a one-line message for a command line that makes no sense.
bool ParseCommandLine(int argc, const char* const* argv, Options* options, std::string* error);

// What snapshot plays: its steps, each as often as given, then a frame.
Scenario SnapshotScenario(const Options& options);

std::string HelpText(Options::Command command);
