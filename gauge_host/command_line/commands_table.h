// commands_table.h: gauge-host's commands as rows -- name, the words before
// the options, which options (options_table.h), and the help prose around
// them. The parser and every help text are read off this table.
#pragma once

#include <string>
#include <vector>

#include "gauge_host/command_line/options.h"
#include "gauge_host/command_line/options_table.h"

struct Command {
    Options::Command command;
    const char* name;
    std::vector<const char*> arguments;  // the words before the options: MODULE SCENARIO
    const char* summary;                 // a line of the general help
    std::vector<const Option*> options;  // in the order usage shows them
    std::string (*before)();             // what the command does: the help above the options
    const char* after;                   // the help below them
};

const std::vector<Command>& Commands();
// The row of that name or command; null when there is none.
const Command* FindCommand(const std::string& name);
const Command* FindCommand(Options::Command command);
// "describe, run, snapshot, show"
std::string CommandNames();
// "MODULE SCENARIO"
std::string ArgumentWords(const Command& command);
// How a held button repeats and how fast frames run, as both the general
// help and run's tell it.
std::string RepeatText();
