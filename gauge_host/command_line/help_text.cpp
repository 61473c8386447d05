// Every help text, read off the two tables: the general help, and each
// command's usage, what it does, its options and what follows them.
#include <algorithm>

#include "gauge_host/command_line/command_line.h"
#include "gauge_host/command_line/commands_table.h"

namespace {

// Lines may reach 84 characters exactly: UsageLines wraps only when adding a word would pass this
// width. For example, a line of 80 characters can take the two-character word "[X]" after its
// space, since 80 + 1 + 3 = 84.
constexpr size_t UsageWidth = 84;  // a usage line wraps before this column
constexpr size_t HelpColumn = 21;  // where an option's help starts

// "--click X Y [COUNT]"
std::string OptionUsage(const Option& o)
{
    // A flag's row has a null value, so it shows as its bare name, for example "--strict".
    return o.name + (o.value ? std::string(" ") + o.value : "");
}

// "usage: gauge-host run MODULE SCENARIO [--out DIR] ...", wrapped under the command.
std::string UsageLines(const Command& c)
{
    const std::string start = "usage: gauge-host " + std::string(c.name) + " ";
    const std::string indent(start.size(), ' ');
    std::string text, line = start + ArgumentWords(c);
    for (const Option* o : c.options) {
        // Appended, not "[" + ... + "]": GCC 12 sees a false overlap in that (-Wrestrict).
        const std::string word = std::string("[").append(OptionUsage(*o)).append("]");
        // The word stays on this line while the line, one space and the word fit within
        // UsageWidth. Otherwise the line is ended and the word starts the next one.
        if (line.size() + 1 + word.size() > UsageWidth) {
            text += line + "\n";
            // Each continuation line is indented by the length of "usage: gauge-host NAME ", so
            // the wrapped options line up after the command's name. For run that is 22 spaces.
            line = indent + word;
        } else {
            line += " " + word;
        }
    }
    return text + line + "\n";
}

std::string OptionLines(const Command& c)
{
    std::string text;
    for (const Option* o : c.options) {
        std::string head = "  " + OptionUsage(*o);
        // The head is padded to max(19, its length) + 2 characters. "  --gauge NAME" (14
        // characters) becomes 21, so the help starts at HelpColumn. A head of 19 or more
        // characters, such as "  --window N|TITLE|VCockpitNN", simply gets two spaces after it.
        head.resize(std::max(HelpColumn - 2, head.size()) + 2, ' ');
        std::string help = o->help;
        // After every newline in the help, spaces as wide as the head are inserted, so later lines
        // sit under the first. The next search starts just past the newline and passes over the
        // inserted spaces.
        for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
            help.insert(at + 1, std::string(head.size(), ' '));
        text += head + help + "\n";
    }
    return text;
}

std::string GeneralHelp()
{
    std::vector<std::string> usages;
    size_t width = 0;
    for (const Command& c : Commands()) {
        usages.push_back("  " + std::string(c.name) + " " + ArgumentWords(c));
        // width is the longest "  NAME ARGUMENTS" entry, and each summary below starts two columns
        // past it. Commands()[i] matches usages[i] because both follow the table's order.
        width = std::max(width, usages.back().size());
    }
    std::string lines;
    for (size_t i = 0; i < usages.size(); ++i)
        lines += usages[i] + std::string(width + 2 - usages[i].size(), ' ') + Commands()[i].summary + "\n";
    return "usage: gauge-host COMMAND MODULE|PANEL.CFG ... [--help]\n"
           "\n"
           "A substitute panel host: loads a 32-bit gauge module (.gau), draws,\n"
           "clicks and scripts its gauges, alone or in their places in a panel\n"
           "configuration (panel.cfg).\n"
           "\n" +
           lines +
           "\n"
           "On a module --gauge NAME picks the gauge (default: the module's first). On a\n"
           "panel configuration --gauges DIR names the simulator's gauges folder and\n"
           "--window N|TITLE|VCockpitNN its window (default: the first with a gauge).\n"
           "gauge-host COMMAND --help tells more. A word @FILE stands for the lines of\n"
           "FILE, one argument a line: for a command line longer than Windows takes.\n"
           "\n" +
           RepeatText() +
           "\n"
           "Exit status: 0 success, 1 a scenario expectation failed, 2 bad input: a module\n"
           "that cannot be loaded, is malformed or faults while it runs (one line says where).\n";
}

}  // namespace

std::string HelpText(Options::Command command)
{
    const Command* c = FindCommand(command);
    // A command with no row in the table, such as Help itself, gets the general help.
    if (!c)
        return GeneralHelp();
    return UsageLines(*c) + "\n" + c->before() + "\n" + OptionLines(*c) + "\n" + c->after;
}
