// The command line read off the two tables: the command's row, then each
// option's row and its value, then the words before the options.
#include "gauge_host/command_line/command_line.h"

#include <stdio.h>

#include <filesystem>

#include "common/exit_status.h"
#include "common/numbers.h"
#include "common/set_error.h"
#include "gauge_host/command_line/commands_table.h"
#include "gauge_host/host/frame_clock.h"
#include "gauge_host/scenario/scenario_arguments.h"

namespace {

bool ParseHelp(int argc, const char* const* argv, Options* options, std::string* error)
{
    options->command = Options::Help;
    if (argc <= 2)
        return true;
    const Command* c = FindCommand(argv[2]);
    if (!c)
        return SetError(error, "no help on '" + std::string(argv[2]) + "' (" + CommandNames() + ")");
    options->help_for = c->command;
    return true;
}

const Option* FindOption(const Command& command, const std::string& name)
{
    for (const Option* o : command.options)
        if (name == o->name)
            return o;
    return nullptr;
}

// The words an option takes: "--scale 2" or "--scale=2"; "--click X Y [COUNT]"
// takes COUNT when the next word is a number.
bool ParseOption(const Command& command, std::string arg, int argc, const char* const* argv, int* i,
                 Options* options, std::string* error)
{
    const std::string see = " (see gauge-host " + std::string(command.name) + " --help)";
    std::vector<std::string> values;
    const size_t equals = arg.find('=');
    if (equals != std::string::npos) {
        values.push_back(arg.substr(equals + 1));
        arg.resize(equals);
    }
    const Option* option = FindOption(command, arg);
    if (!option)
        return SetError(error, "unknown option " + arg + " for " + command.name + see);
    if (!option->value)
        return values.empty() ? option->parse(values, options, error)
                              : SetError(error, "option " + arg + " takes no value" + see);
    size_t least, most;
    UsageCounts(option->value, &least, &most);
    double number;
    while (values.size() < least && *i + 1 < argc)
        values.push_back(argv[++*i]);
    while (values.size() < most && *i + 1 < argc && ReadRealNumber(argv[*i + 1], {}, &number))
        values.push_back(argv[++*i]);
    if (values.size() < least)
        return SetError(error, "option " + arg +
                                   (least > 1 ? " needs " + std::string(option->value) : " needs a value") + see);
    return option->parse(values, options, error);
}

// The words before the options, and the defaults that follow from them.
bool TakeArguments(const Command& command, const std::vector<std::string>& positional, Options* options,
                   std::string* error)
{
    const std::string see = " (see gauge-host " + std::string(command.name) + " --help)";
    if (positional.size() != command.arguments.size())
        return SetError(error, std::string(command.name) + " takes " + ArgumentWords(command) +
                                   (positional.size() < command.arguments.size() ? "" : ", and nothing more") + see);
    if (options->fps && options->animation.empty())
        return SetError(error, "--fps sets the animation's rate: give --animation FILE.png too" + see);
    if (!options->fps)
        options->fps = FramesPerSecond;
    options->module = positional[0];
    if (options->command == Options::Run) {
        options->scenario = positional[1];
        if (options->out_dir.empty())
            options->out_dir = "out/" + std::filesystem::path(positional[1]).stem().string();
    } else if (options->command == Options::Snapshot) {
        options->png = positional[1];
    }
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, Options* options, std::string* error)
{
    *options = {};
    if (argc < 2)
        return SetError(error, "no command given (" + CommandNames() + "; see gauge-host --help)");
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help")
        return ParseHelp(argc, argv, options, error);
    const Command* command = FindCommand(name);
    if (!command)
        return SetError(error, "unknown command '" + name + "' (" + CommandNames() + "; see gauge-host --help)");
    options->command = command->command;

    std::vector<std::string> positional;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options->help_for = options->command;
            options->command = Options::Help;
            return true;
        }
        if (arg.compare(0, 2, "--") != 0 || arg.size() == 2)
            positional.push_back(arg);
        else if (!ParseOption(*command, arg, argc, argv, &i, options, error))
            return false;
    }
    return TakeArguments(*command, positional, options, error);
}

Scenario SnapshotScenario(const Options& options)
{
    Scenario scenario{"snapshot " + options.png, {}};
    for (const SnapshotStep& step : options.steps)
        scenario.commands.insert(scenario.commands.end(), step.times, step.command);
    scenario.commands.push_back({0, ScenarioCommand::RunFrames{}});
    return scenario;
}

int Refuse(const std::string& message)
{
    fprintf(stderr, "gauge-host: %s\n", message.c_str());
    return ExitBadInput;
}
