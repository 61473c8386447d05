// scenario_commands.h: the scenario language as one table, a row a command.
//
// Each row names the command, its arguments as usage shows them (a word in
// [brackets] may be left out), a one-line summary, and the three functions
// that parse its line, run it and write it back. The parser, the runner,
// the session recorder, `run --help` and the usage errors all read this
// table; a new command is a new row, and a new kind of arguments in
// ScenarioCommand (scenario.h).
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "gauge_host/scenario/scenario.h"

class ArgumentReader;
class PlacedGauge;
class ScenarioPlayer;

struct ScenarioCommandType {
    const char* name;       // "frame", or two words: "expect knob"
    const char* arguments;  // "X Y [left|right]"
    const char* summary;
    size_t kind;  // the index of its arguments in ScenarioCommand::Arguments
    bool (*parse)(ArgumentReader& reader, ScenarioCommand* command);
    bool (*run)(ScenarioPlayer& player, const ScenarioCommand& command);
    std::string (*write)(const ScenarioCommand& command);  // its arguments, as parse reads them back
    bool draws = false;       // runs frames, so a snapshot may follow
    bool reads_frame = false; // reads the last drawn frame, so one must have been drawn before
    bool expectation = false; // checks something: an expect line
    // Where it presses a button, which must be on the face; null for a command that presses none.
    const FacePoint* (*pressed_at)(const ScenarioCommand& command) = nullptr;
    // Reads one gauge: in a panel window its line may end in the placement
    // it means (PlacementUsage), held in ScenarioCommand::in.
    bool reads_gauge = false;
    // Where it reads the gauge, which names the placement there; null for
    // a command that reads the whole gauge.
    const FacePoint* (*reads_at)(const ScenarioCommand& command) = nullptr;
};

// The end of a line that reads a gauge, naming the placement it means.
constexpr const char* PlacementUsage = "[in gaugeNN|in X Y]";

const std::vector<ScenarioCommandType>& ScenarioCommandTypes();
const ScenarioCommandType& TypeOf(const ScenarioCommand& command);

// The command's line, as the parser reads it back: "click 450 300 right",
// "expect knob 18 in gauge01".
std::string ScenarioLine(const ScenarioCommand& command);

// The placement a command that reads a gauge means on the player's window,
// and its gauge: the one its `in` names, else the only one, else -- for
// `expect cursor` -- the one under its point. False or null, the refusal
// printed, when it names none.
bool PlacementMeant(ScenarioPlayer& player, const ScenarioCommand& command, size_t* placement);
const PlacedGauge* GaugeMeant(ScenarioPlayer& player, const ScenarioCommand& command);

// Whether a file the command writes stays in the folder its name is
// taken in: a reference --update-snapshots writes, in the scenario's.
// False, the refusal printed, when it would land outside it. (A
// snapshot's name, always written, is refused as it is parsed.)
bool WritesInside(ScenarioPlayer& player, const ScenarioCommand& command);
// Runs the command's row; false when it cannot run on this gauge, its line printed.
bool PlayCommand(ScenarioPlayer& player, const ScenarioCommand& command);

// The table as `run --help` shows it: a line a command.
std::string ScenarioGrammar();
