// gauge-host: a substitute panel host for gauge modules. Loads a module
// with the Windows loader, then runs a scenario on one of its gauges,
// draws a snapshot, or shows it live in a window, every call into it
// through the call gate; or describes it without running any of its code.
// See HelpText for the commands.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gauge_host/draw/area_overlay.h"
#include "gauge_host/command_line/command_line.h"
#include "gauge_host/records/dib_reader.h"
#include "common/file_bytes.h"
#include "common/text_format.h"
#include "common/utf16.h"
#include "gauge_host/commands/gauge_description.h"
#include "gauge_host/commands/out_folder_lock.h"
#include "gauge_host/loader/module_loader.h"
#include "gauge_host/loader/module_resources.h"
#include "gauge_host/scenario/output_files.h"
#include "common/exit_status.h"
#include "gauge_host/host/panel_host.h"
#include "gauge_host/host/service_table.h"
#include "gauge_host/scenario/scenario_arguments.h"
#include "gauge_host/scenario/scenario_commands.h"
#include "gauge_host/scenario/scenario_parser.h"
#include "gauge_host/scenario/scenario_player.h"
#include "gauge_host/scenario/scenario_animation.h"
#include "gauge_host/scenario/scenario_runner.h"
#include "gauge_host/show/show_command.h"
#include "gauge_host/loader/call_gate.h"
#include "gauge_host/loader/early_end.h"

namespace {

constexpr size_t ConsoleBufferBytes = 16384;
const char* const NeverDrawn = ": the gauge's draw routine never reached the draw service";

void PrintWarnings(const PanelHost& host)
{
    for (const std::string& warning : host.warnings())
        fprintf(stderr, "gauge-host: warning: %s\n", warning.c_str());
}

int Describe(const LoadedModule& module, const Options& options)
{
    ModuleFacts facts;
    facts.path = options.module;
    for (const GaugeRecords& gauge : module.records.gauges)
        for (const ElementRecord& element : gauge.elements) {
            const int32_t number = element.header.bitmap;
            if (number == BITMAP_NONE || facts.bitmaps.count(number))
                continue;
            std::vector<uint8_t> bytes;
            Dib dib;
            BitmapFacts& b = facts.bitmaps[number];
            if (LoadBitmapResource(module.library, number, &bytes, &b.error) &&
                ReadDib(bytes.data(), bytes.size(), &dib, &b.error))
                b = {dib.width, dib.height, dib.bits_per_pixel, dib.colours, ""};
        }
    facts.resources = ListResources(module.library);
    ReadVersionFacts(options.module.c_str(), &facts);
    DescribeModule(module.records, facts, stdout);
    // The bitmaps as run installs them: a module run refuses for one is
    // refused here too, after the tree that shows it.
    const GaugeRecords& gauge = module.Selected();
    for (const ElementRecord& element : gauge.elements) {
        const int32_t number = element.header.bitmap;
        if (number != BITMAP_NONE && element.header.kind != ELEMENT_TYPE_STRING && !facts.bitmaps[number].error.empty())
            return Refuse(options.module + ": gauge \"" + gauge.name + "\": bitmap " + std::to_string(number) + ": " +
                          facts.bitmaps[number].error);
    }
    if (options.areas.empty())
        return ExitOk;

    PanelHost host(module.Selected(), LoadBitmapResource, View{});
    std::string error;
    if (!host.Preview(module.library, &error))
        return Refuse(options.module + ": " + error);
    Frame frame = host.frame();
    DrawMouseAreas(&frame, module.Selected().mouse_areas, 1.0);
    if (!WriteFramePng(frame, options.areas, &error))
        return Refuse(error);
    PrintWarnings(host);
    printf("wrote %s: the mouse areas of gauge \"%s\", tinted as in the table\n", options.areas.c_str(),
           module.Selected().name.c_str());
    return ExitOk;
}

int Run(const LoadedModule& module, const Options& options)
{
    std::vector<uint8_t> text;
    std::string error;
    if (!ReadScenarioFile(options.scenario, &text, &error))
        return Refuse(error);
    Scenario scenario;
    if (!ParseScenario(reinterpret_cast<const char*>(text.data()), text.size(), options.scenario, &scenario, &error)) {
        fprintf(stderr, "%s\n", PrintableLine(error).c_str());
        return ExitBadInput;
    }
    // The files the run writes are refused now, not at its end.
    OutFolderLock lock;
    if (!lock.Take(options.out_dir, &error))
        return Refuse(error);
    ScenarioAnimation animation(options.fps);
    if (!options.animation.empty() && !animation.Open(options.animation, &error))
        return Refuse(error);
    PanelHost host(module.Selected(), LoadBitmapResource, options.view);
    EarlyEndWriter events([&] {
        std::string written;
        std::string words = WriteEventsCsv(host, options.out_dir, &written)
                                ? "events so far in " + PathIn(options.out_dir, "events.csv")
                                : written;
        if (animation.open())
            words += animation.Finish(&written) ? ", the animation so far in " + options.animation : "; " + written;
        return words;
    });
    if (!StartGauge(&host, module.library, options.module, &error))
        return Refuse(error);
    RunOptions run;
    run.update_snapshots = options.update_snapshots;
    run.strict = options.strict;
    run.animation = animation.open() ? &animation : nullptr;
    int status = RunScenario(&host, scenario, options.out_dir, stdout, stderr, run);
    host.Stop();
    PrintWarnings(host);
    if (run.animation) {
        if (!animation.Finish(&error))
            return Refuse(options.animation + ": " + error);
        printf("wrote %s: %d frames, %d x %d, %d a second\n", options.animation.c_str(), animation.frames(),
               animation.width(), animation.height(), options.fps);
    }
    return status;
}

// The --var and --click steps played as a scenario's lines, then a frame.
int Snapshot(const LoadedModule& module, const Options& options)
{
    PanelHost host(module.Selected(), LoadBitmapResource, options.view);
    std::string error;
    if (!StartGauge(&host, module.library, options.module, &error))
        return Refuse(error);
    const Scenario steps = SnapshotScenario(options);
    if (const ScenarioCommand* off = PressOffFace(host, steps))
        return Refuse("--click " + PointText(*TypeOf(*off).pressed_at(*off)) + ": off the " +
                      std::to_string(host.width()) + " x " + std::to_string(host.height()) +
                      " face, a click there would reach nothing");
    ScenarioPlayer player(&host, steps, "", stdout, stderr, RunOptions{});
    for (const ScenarioCommand& step : steps.commands)
        if (!PlayCommand(player, step))
            return ExitBadInput;
    if (!host.has_frame())
        return Refuse(options.module + NeverDrawn);
    if (!WriteFramePng(host.frame(), options.png, &error))
        return Refuse(error);
    const auto clicks = std::count_if(steps.commands.begin(), steps.commands.end(),
                                      [](const ScenarioCommand& c) { return c.Is<ScenarioCommand::Click>(); });
    printf("wrote %s: %d x %d, %d clicks, %s\n", options.png.c_str(), host.frame().width, host.frame().height,
           int(clicks), options.view.light == Light::Night ? "night" : "day");
    host.Stop();
    PrintWarnings(host);
    return ExitOk;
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
    CallGate gate(options.module, options.fpu_bits, options.call_timeout);
    // The window loads the module itself, and again whenever the file changes.
    if (options.command == Options::Show)
        return ShowGauge(options, &gate);

    const char* gauge = options.gauge.empty() ? nullptr : options.gauge.c_str();
    LoadedModule module;
    if (options.command == Options::Describe ? !ReadGaugeModule(options.module.c_str(), gauge, &module, &error)
                                             : !LoadGaugeModule(options.module.c_str(), gauge, PanelServiceTable(),
                                                                &module, &error))
        return Refuse(error);
    int status = ExitOk;
    switch (options.command) {
    case Options::Describe: status = Describe(module, options); break;
    case Options::Run: status = Run(module, options); break;
    case Options::Snapshot: status = Snapshot(module, options); break;
    case Options::Help:
    case Options::Show: break;
    }
    UnloadGaugeModule(&module);
    return status;
}
