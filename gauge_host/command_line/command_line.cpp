// The command line read off the two tables: the command's row, then each
// option's row and its value, then the words before the options.
#include "gauge_host/command_line/command_line.h"

#include "common/numbers.h"
#include "common/paths.h"
#include "common/set_error.h"
#include "common/text_format.h"
#include "gauge_host/command_line/argument_files.h"
#include "gauge_host/command_line/commands_table.h"
#include "gauge_host/placed_gauge/frame_clock.h"
#include "gauge_host/scenario/scenario_arguments.h"

namespace {

using Words = std::vector<std::string>;

// "help" alone asks for the general help. "help NAME" sets help_for to NAME's command, and an
// unknown NAME fails with the list of command names.
bool ParseHelp(const Words& words, Options* options, std::string* error)
{
    options->command = Options::Help;
    if (words.size() < 2)
        return true;
    const Command* c = FindCommand(words[1]);
    if (!c)
        return SetError(error, "no help on '" + Echoed(words[1]) + "' (" + CommandNames() + ")");
    options->help_for = c->command;
    return true;
}

// Only this command's own options are searched, so an option that belongs only to another command
// is reported as unknown.
const Option* FindOption(const Command& command, const std::string& name)
{
    for (const Option* o : command.options)
        if (name == o->name)
            return o;
    return nullptr;
}

// The words an option takes: "--scale 2" or "--scale=2"; "--click X Y [COUNT]"
// takes COUNT when the next word is a number. None may be empty: "" would
// silently stand for the default.
bool ParseOption(const Command& command, std::string arg, const Words& words, size_t* i, Options* options,
                 std::string* error)
{
    const std::string see = " (see gauge-host " + std::string(command.name) + " --help)";
    Words values;
    // The split is at the first '=', so "--scale=2=3" gives the value "2=3". A value given this
    // way counts as the first of the option's words.
    const size_t equals = arg.find('=');
    if (equals != std::string::npos) {
        values.push_back(arg.substr(equals + 1));
        arg.resize(equals);
    }
    const Option* option = FindOption(command, arg);
    if (!option)
        return SetError(error, "unknown option " + Echoed(arg) + " for " + command.name + see);
    // An option that takes no value is parsed with an empty list; "--strict=" still fails, since
    // its empty value was pushed.
    if (!option->value)
        return values.empty() ? option->parse(values, options, error)
                              : SetError(error, "option " + arg + " takes no value" + see);
    size_t least, most;
    UsageCounts(option->value, &least, &most);
    double number;
    // Required words are taken whatever they look like, so "--gauge --help" takes "--help" as the
    // gauge's name.
    while (values.size() < least && *i + 1 < words.size())
        values.push_back(words[++*i]);
    // Words beyond the required ones are taken only while the next word reads as a number. So
    // "--click 10 20 30 out.png" takes COUNT 30, and "--click 10 20 out.png" stops after two
    // words.
    while (values.size() < most && *i + 1 < words.size() && ReadRealNumber(words[*i + 1], {}, &number))
        values.push_back(words[++*i]);
    // Reached only when the command line ran out before the required words were all taken.
    if (values.size() < least)
        return SetError(error, "option " + arg +
                                   (least > 1 ? " needs " + std::string(option->value) : " needs a value") + see);
    for (const std::string& value : values)
        if (value.empty())
            return SetError(error, "option " + arg + " needs a value, not an empty one" + see);
    return option->parse(values, options, error);
}

// The words before the options, and the defaults that follow from them.
bool TakeArguments(const Command& command, const Words& positional, Options* options, std::string* error)
{
    const std::string see = " (see gauge-host " + std::string(command.name) + " --help)";
    // "SCENARIO..." takes one word or more.
    const bool more = std::string_view(command.arguments.back()).ends_with("...");
    // This check makes positional[0] exist, and positional[1] for run and snapshot, both used
    // below. Every row of the table names at least one argument, and run and snapshot name two.
    if (positional.size() < command.arguments.size() || (positional.size() > command.arguments.size() && !more))
        return SetError(error, std::string(command.name) + " takes " + ArgumentWords(command) +
                                   (positional.size() < command.arguments.size() ? "" : ", and nothing more") + see);
    // An fps of zero means --fps was not given, so the check must come before the default rate
    // fills it in.
    if (options->fps && options->animation.empty())
        return SetError(error, "--fps sets the animation's rate: give --animation FILE.png too" + see);
    if (!options->fps)
        options->fps = FramesPerSecond;
    options->stage.path = positional[0];
    if (options->command == Options::Run) {
        options->scenarios.assign(positional.begin() + 1, positional.end());
        // Named after the first scenario or folder, "tests/" as "tests";
        // "." and ".." as the folders they are, never a name that would
        // put the outputs above out/.
        std::filesystem::path first = PathFromUtf8(positional[1]);
        std::error_code unknown;
        // For "." the absolute, normalised path ends in a separator, as in "/home/me/tests/", so
        // the step below still has to strip it.
        if (first.filename() == "." || first.filename() == "..")
            first = std::filesystem::absolute(first, unknown).lexically_normal();
        // A path ending in a separator has no filename: "tests/" becomes "tests", whose stem names
        // the folder.
        if (!first.has_filename())
            first = first.parent_path();
        if (options->out_dir.empty())
            options->out_dir = "out/" + Utf8Of(first.stem());
    } else if (options->command == Options::Snapshot) {
        options->png = positional[1];
    }
    return true;
}

}  // namespace

// Every field is reset before parsing, so nothing from an earlier call carries over.
bool ParseCommandLine(int argc, const char* const* argv, Options* options, std::string* error)
{
    *options = {};
    Words words;
    if (!ExpandArgumentFiles(argc, argv, &words, error))
        return false;
    if (words.empty())
        return SetError(error, "no command given (" + CommandNames() + "; see gauge-host --help)");
    const std::string& name = words[0];
    // Help is recognised here only as the first word; a later --help is handled in the loop below.
    if (name == "--help" || name == "-h" || name == "help")
        return ParseHelp(words, options, error);
    const Command* command = FindCommand(name);
    if (!command)
        return SetError(error, "unknown command '" + Echoed(name) + "' (" + CommandNames() +
                                   "; see gauge-host --help)");
    options->command = command->command;

    Words positional;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A --help after the command returns at once: no later words are read and the argument
        // count is not checked.
        if (word == "--help" || word == "-h") {
            options->help_for = options->command;
            options->command = Options::Help;
            return true;
        }
        // A word is an option only if it starts with "--" and is longer than that. A lone "--" and
        // words such as "-x" count as positional.
        if (word.compare(0, 2, "--") != 0 || word.size() == 2)
            positional.push_back(word);
        else if (!ParseOption(*command, word, words, &i, options, error))
            return false;
    }
    return TakeArguments(*command, positional, options, error);
}

Scenario SnapshotScenario(const Options& options)
{
    // The scenario is named after the output file, as "snapshot out.png".
    Scenario scenario{"snapshot " + options.png, {}};
    // Each step's command is inserted step.times times, in the order the steps were given, and the
    // scenario ends with one RunFrames command.
    for (const SnapshotStep& step : options.steps)
        scenario.commands.insert(scenario.commands.end(), step.times, step.command);
    scenario.commands.push_back({0, ScenarioCommand::RunFrames{}});
    return scenario;
}
