/*
 * Holds gauge-host's table of four commands and looks commands up in it, by the typed word or by
 * enum value. Each row pairs the enum value with its command-line word, the names of its
 * positional arguments, a one-line summary and the options it accepts. It also holds a function
 * that builds the long help and a closing text on outputs and exit status. The long texts are
 * built when called, quoting limits from the panel, scenario and PNG readers and the slider grid,
 * so the numbers they print follow those constants. Every list and lookup walks the rows in table
 * order: describe, run, snapshot, show.
 */
#include "gauge_host/command_line/commands_table.h"

#include "common/png/png_decoder.h"

#include "common/text_format.h"
#include "gauge_host/placed_gauge/frame_clock.h"
#include "gauge_host/live_rules/slider_grid.h"
#include "gauge_host/panel/panel_reader.h"
#include "gauge_host/scenario/scenario_commands.h"
#include "gauge_host/scenario/scenario_parser.h"

namespace {

// The first positional argument of all four rows; ArgumentWords prints it as it stands.
constexpr const char* ModuleOrPanel = "MODULE|PANEL.CFG";

std::string DescribeHelp()
{
    // Adjacent literals join when compiled, and the std::to_string in the middle makes the rest
    // one std::string, built anew on each call. The limit prints in whole MiB, since the shift by
    // 20 drops any remainder: (4 << 20) >> 20 prints 4.
    return "Prints the module as a tree: Linkage, its gauges, each header's fields,\n"
           "every element by its place in the tree (1.1: the first of the first\n"
           "root's next list, the PLACE of run's expect readout) with its kind,\n"
           "bitmap and its size, position, offset, flags, source variables,\n"
           "colours, font and callback, the mouse areas as a table,\n"
           "the tooltip, the resources and the version strings. It runs none of the\n"
           "module's code: the file is mapped as an image resource and its records\n"
           "are read at the addresses they hold, for the image's preferred base.\n"
           "\n"
           "A panel configuration -- a file named panel.cfg, or any whose first section\n"
           "is [Window Titles], [WindowNN] or [VCockpitNN] -- is printed as a panel\n"
           "system reads it: each window (number, title, size, background, pixel size)\n"
           "and each placement resolved (the module file found in the panel's folder or\n"
           "--gauges DIR, the gauge, its box in window units and in pixels), then every\n"
           "problem (what a panel system fails on or drops) and every warning (what it\n"
           "accepts that is probably a mistake) as FILE:LINE: ... Its modules are read as\n"
           "above: none of their code runs. A panel configuration may be at most " +
           std::to_string(MaxPanelFileBytes >> 20) + " MiB.\n";
}

std::string RunHelp()
{
    // Built the same way, with two size limits in whole MiB. The scenario grammar and the repeat
    // timing are put in from their own functions, so this text follows those sources.
    return "Runs a scenario, or several one after another in one process, each on the\n"
           "module as a fresh load leaves it: a folder stands for every *.scenario in it\n"
           "and its sub-folders, by name. With several (or a folder), each one's outputs\n"
           "go in DIR/NAME (NAME: its path under the folder, without .scenario), and\n"
           "each prints one line, PASS NAME (N expectations, F frames), FAIL NAME and its\n"
           "failed lines, or ERROR NAME and why it could not run; then N passed, M failed\n"
           "(, K could not run).\n\n"
           "A scenario is a text file of at most " + std::to_string(MaxScenarioBytes >> 20) +
           " MiB, one command a line (lines end in LF,\n"
           "CR LF or CR), '#' starts a comment, numbers decimal or 0x hex with an\n"
           "optional sign, points in unscaled face pixels.\n"
           "On a panel configuration the scenario plays on its window (--window): points\n"
           "are window pixels, a click or hold reaches the gauge drawn on top there, and\n"
           "each key event is logged once, with the placement whose call sent it.\n\n" +
           ScenarioGrammar() + "\n" + RepeatText() +
           "A reference may be any standard PNG (palette, grey, 16-bit, interlaced,\n"
           "with alpha) of at most " + std::to_string(MaxPngFileBytes >> 20) +
           " MiB. Only regular files are read; no file\n"
           "is written at a Windows device name (aux, con, nul, prn, com1, lpt1, ...).\n";
}

std::string SnapshotHelp()
{
    return "Draws one frame after the clicks and variables given, in their order, played as\n"
           "run plays a scenario's click and var lines.\n"
           "For TIY, 30 steps to the right: --click 450 300 30; to the left: --click 150 300 30.\n"
           "A panel configuration's window (--window) is drawn at its pixel size: its\n"
           "background, then each placement in the order of its lines, each gauge at its\n"
           "box's size; --click X Y and --var act on the window as run's lines do.\n"
           "A placement gauge-host cannot run (its module missing or refused at load, an\n"
           "XML gauge) is drawn as a placeholder, its box outlined, crossed and labelled\n"
           "MODULE!GAUGE where that fits, and said in one warning line.\n";
}

std::string ShowHelp()
{
    // The slider count is the grid's MaxSliders constant, printed in place so the help follows it.
    return "Opens the gauge in a window and runs it live, 18 frames a second, until\n"
           "the window is closed: the gauge's kill routine runs, the module is freed\n"
           "and the exit status is 0.\n"
           "\n"
           "  Mouse            left click and hold (repeats) through the module's mouse\n"
           "                   areas, their cursors and the gauge's tooltip; the right\n"
           "                   button only where an area asks for it\n"
           "  Sliders          one for each variable the gauge's records name (up to " +
           std::to_string(MaxSliders) +
           "),\n"
           "                   labelled with its number and value, 0 to 1\n"
           "  Up/Down          the slider last touched (at first the top one) up or\n"
           "                   down 0.01\n"
           "  Page Up/Down     the same slider up or down 0.1\n"
           "  Set variable     any variable by number (decimal or 0x hex), then Enter\n"
           "  Alt+N            night lighting on or off\n"
           "\n"
           "The window lists the key events the gauge sends (frame, time, event,\n"
           "value). When MODULE changes on disk it is loaded again and starts from\n"
           "zero; if the new file cannot be loaded the window says why and the last\n"
           "good module keeps running. The window works on a copy, so the file stays\n"
           "free for the build that rewrites it.\n"
           "\n"
           "A panel configuration's window (--window) is shown as snapshot draws it,\n"
           "every gauge working: the mouse reaches the gauge under the pointer\n"
           "(points are window pixels), the sliders are those of every variable any\n"
           "placed gauge names, and each key event is listed once, with the placement\n"
           "that sent it. When the panel configuration, its background or a module\n"
           "it places changes, the whole window is read and loaded again; the\n"
           "variables keep their values.\n";
}

}  // namespace

// A function-local static is built on the first call, and only once. So every pointer FindCommand
// returns stays valid for the rest of the program.
const std::vector<Command>& Commands()
{
    // Options are pointers to shared Option objects, so an option such as --gauge is defined once
    // and used by several rows. The help members are functions, called only when help is asked
    // for.
    static const std::vector<Command> commands = {
        {Options::Describe, "describe", {ModuleOrPanel}, "print the module's records, or the panel's windows",
         {&GaugeOption, &AreasOption, &GaugesOption, &StrictOption}, DescribeHelp,
         "Exit status: 0 described, 1 a panel configuration with problems (with --strict,\n"
         "with warnings too), 2 the module\n"
         "cannot be loaded or is malformed, or the panel configuration cannot be read.\n"},
        {Options::Run, "run", {ModuleOrPanel, "SCENARIO..."}, "run scenarios, check their expectations and pictures",
         {&OutOption, &JUnitOption, &ScaleOption, &LightOption, &UpdateSnapshotsOption, &StrictOption, &AnimationOption, &FpsOption,
          &GaugeOption, &WindowOption, &GaugesOption, &FpuOption, &CallTimeoutOption},
         RunHelp,
         "DIR/events.csv lists every key event: frame, time_s, event, value, and on a\n"
         "panel configuration placement (the gaugeNN whose call sent it). The closing\n"
         "line counts the expectations that held, or says the scenario holds none.\n"
         "expect snapshot: at most PIXELS pixels (default 0) may differ by more than\n"
         "TOLERANCE (0 to 255, default 0) in a channel. One that differs fails with\n"
         "FILE:LINE: snapshot differs from REF: N pixels over tolerance in x0..x1, y0..y1,\n"
         "largest difference D, and DIR gets NAME.actual.png and NAME.diff.png (the\n"
         "differences in red over the faded frame).\n"
         "Exit status: 0 every expectation held; 1 one failed (FILE:LINE: expected ...,\n"
         "got ...), or with --strict a scenario holds none; 2 bad input (FILE:LINE: ...:\n"
         "also a missing, unreadable or wrong-size reference), a module that cannot be\n"
         "loaded, a panel window that cannot be placed, or a call into it that faulted, overflowed the stack, broke the stack\n"
         "pointer, did not return in time or ended the process (ExitProcess, exit,\n"
         "abort...), or a thread it started that faulted; 130 Ctrl+C (the events so far are in\n"
         "events.csv; through the Linux launcher SIGTERM ends a run so too with 143,\n"
         "SIGHUP with 129). Of several scenarios: 2 when one could not run, the others\n"
         "still run; else 1 when one failed.\n"},
        {Options::Snapshot, "snapshot", {ModuleOrPanel, "OUT.png"}, "draw one frame as a PNG",
         {&ClickOption, &VarOption, &ScaleOption, &LightOption, &GaugeOption, &WindowOption, &GaugesOption,
          &StrictOption, &FpuOption, &CallTimeoutOption},
         SnapshotHelp,
         "Exit status: 0 written; 1 with --strict, a placement drawn as a placeholder; 2 bad\n"
         "input or a module that cannot be loaded.\n"},
        {Options::Show, "show", {ModuleOrPanel}, "open the gauge or panel in a live window, record a session",
         {&GaugeOption, &WindowOption, &GaugesOption, &SizeOption, &LightOption, &LogOption, &RecordOption, &FpuOption,
          &CallTimeoutOption},
         ShowHelp,
         "Exit status: 0 the window was closed, 2 bad input, a module that cannot be\n"
         "loaded, or a call into it that did not return in time (the window says which).\n"},
    };
    return commands;
}

// Matches the exact word, case included, so "Run" is not found; the result is null for a name with
// no row.
const Command* FindCommand(const std::string& name)
{
    for (const Command& c : Commands())
        if (name == c.name)
            return &c;
    return nullptr;
}

// Returns null for Options::Help, which has no row in the table.
const Command* FindCommand(Options::Command command)
{
    for (const Command& c : Commands())
        if (c.command == command)
            return &c;
    return nullptr;
}

std::string CommandNames()
{
    // Joined with ", ": the table as it stands gives "describe, run, snapshot, show".
    std::string names;
    for (const Command& c : Commands()) {
        if (!names.empty())
            names += ", ";
        names += c.name;
    }
    return names;
}

std::string ArgumentWords(const Command& c)
{
    // Joined with single spaces: run gives "MODULE|PANEL.CFG SCENARIO...", which TakeArguments
    // quotes in its "takes ..." message.
    std::string words;
    for (const char* word : c.arguments) {
        if (!words.empty())
            words += ' ';
        words += word;
    }
    return words;
}

std::string RepeatText()
{
    // RepeatDelay prints with one decimal and RepeatRate in %g's shortest form, so 0.5 prints
    // "0.5" and 10 prints "10". FramesPerSecond prints as an integer.
    return Format("A held button calls the area's function at the press, then after %.1f s\n"
                  "%g times a second; frames run at %d a second of scenario time.\n",
                  RepeatDelay, RepeatRate, FramesPerSecond);
}
