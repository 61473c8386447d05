// gauge-host: a substitute panel host for gauge modules. Loads a module
// with the Windows loader, or a panel configuration's window with every
// module it places, then runs a scenario on the gauges, draws a snapshot,
// or shows either live in a window, every call into a module through the
// call gate; or describes either without running any module code. See
// HelpText for the commands.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "common/exit_status.h"
#include "common/messages.h"
#include "common/utf16.h"
#include "gauge_host/command_line/command_line.h"
#include "gauge_host/commands/describe_command.h"
#include "gauge_host/commands/stage_commands.h"
#include "gauge_host/loader/call_gate.h"
#include "gauge_host/loader/early_end.h"
#include "gauge_host/panel/panel_reader.h"
#include "gauge_host/commands/show_command.h"

namespace {

constexpr size_t ConsoleBufferBytes = 16384;

// The options that belong to the other kind of file, refused with a line
// that says so; "" when every option fits.
std::string MisplacedOption(const Options& options)
{
    const bool panel = options.stage.panel;
    if (panel && !options.stage.gauge.empty())
        return "--gauge picks a module's gauge; " + options.stage.path +
               " is a panel configuration, whose placements name theirs";
    if (panel && !options.areas.empty())
        return "--areas draws a module's mouse areas; " + options.stage.path + " is a panel configuration";
    if (!panel && !options.stage.window.empty())
        return "--window picks a panel configuration's window; " + options.stage.path + " is a module";
    if (!panel && !options.stage.gauges_folder.empty())
        return "--gauges is where a panel configuration's modules are found; " + options.stage.path + " is a module";
    return "";
}

// What is printed is UTF-8. Through a pipe or into a file the bytes go as
// they are. A console is told to show UTF-8; the C library's text mode
// would first read the bytes in the ANSI code page, and, unbuffered, it
// hands the console a byte at a time, splitting a character: so a console
// gets the bytes as they are, a buffer at a time (flushed at the end).
void PrintUtf8ToConsoles()
{
    SetConsoleOutputCP(CP_UTF8);
    for (FILE* stream : {stdout, stderr}) {
        DWORD mode;
        if (!GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode))
            continue;
        _setmode(_fileno(stream), _O_BINARY);
        setvbuf(stream, nullptr, _IOFBF, ConsoleBufferBytes);
    }
}

}  // namespace

// Unicode: the command line comes as UTF-16 and becomes UTF-8, which every
// path and message inside is; files are opened through the wide API. The
// ANSI command line would have lost what the system code page lacks.
int wmain(int argc, wchar_t** wide_argv)
{
    EndRunsEarlyOnFaultsAndInterrupts();
    PrintUtf8ToConsoles();
    std::vector<std::string> arguments;
    std::vector<const char*> argv;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Utf8(wide_argv[i]));
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    Options options;
    std::string error;
    if (!ParseCommandLine(argc, argv.data(), &options, &error))
        return Refuse(error);
    if (options.command == Options::Help) {
        fputs(HelpText(options.help_for).c_str(), stdout);
        return ExitOk;
    }
    options.stage.panel = IsPanelConfiguration(options.stage.path);
    const std::string misplaced = MisplacedOption(options);
    if (!misplaced.empty())
        return Refuse(misplaced);
    CallGate gate(options.stage.path, options.fpu_bits, options.call_timeout);
    if (options.command == Options::Describe)
        return options.stage.panel ? DescribePanelCommand(options) : DescribeModuleCommand(options);
    // The window loads the module or panel itself, and again whenever a file changes.
    if (options.command == Options::Show)
        return ShowCommand(options, &gate);
    return options.command == Options::Run ? RunCommand(options) : OnStage(options, SnapshotCommand);
}
