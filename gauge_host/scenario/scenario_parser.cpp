// A line is split into words, its command looked up in the table of
// scenario_commands.h, the argument count checked against the row's usage,
// then the row's parse function reads the arguments.
#include "gauge_host/scenario/scenario_parser.h"

#include <string_view>

#include "common/file_bytes.h"
#include "common/set_error.h"
#include "common/text_format.h"
#include "gauge_host/scenario/scenario_arguments.h"
#include "gauge_host/scenario/scenario_commands.h"

namespace {

// A quoted text from line[i], the opening quote; i ends past the closing one.
bool QuotedText(const std::string& line, size_t* i, ScenarioToken* token, std::string* error)
{
    *token = {"", true};
    for (++*i;; ++*i) {
        if (*i == line.size())
            return SetError(error, "text has no closing quote");
        if (line[*i] == '"')
            break;
        // The bound check keeps a backslash at the very end of the line literal. The loop then
        // reaches the end and reports the missing closing quote.
        if (line[*i] == '\\' && *i + 1 < line.size() && (line[*i + 1] == '"' || line[*i + 1] == '\\'))
            ++*i;
        token->text.push_back(line[*i]);
    }
    // Steps past the closing quote so Tokenize resumes on the character after it.
    ++*i;
    return true;
}

// Splits one line into words and quoted texts; drops the comment.
bool Tokenize(const std::string& line, std::vector<ScenarioToken>* tokens, std::string* error)
{
    tokens->clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            ScenarioToken token;
            if (!QuotedText(line, &i, &token, error))
                return false;
            tokens->push_back(std::move(token));
        } else {
            ScenarioToken token;
            // A word also stops at a double quote, so abc"def" splits into the word abc and the
            // quoted text def.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#' && line[i] != '"')
                token.text.push_back(line[i++]);
            tokens->push_back(std::move(token));
        }
    }
    return true;
}

std::string Usage(const ScenarioCommandType& type)
{
    // A row with an empty arguments string gives "usage: NAME" with no trailing space. A row that
    // reads a gauge has PlacementUsage appended, as the parser accepts it there.
    return "usage: " + std::string(type.name) + (*type.arguments ? " " : "") + type.arguments +
           (type.reads_gauge ? std::string(" ") + PlacementUsage : "");
}

// The row for a line's first word, or its first two for "expect"; *used
// says how many words the name took.
const ScenarioCommandType* Lookup(const std::vector<ScenarioToken>& tokens, size_t* used, std::string* error)
{
    // ParseScenario skips lines with no tokens, so tokens[0] always exists here.
    if (tokens[0].quoted)
        return SetError(error, "a line starts with a command, not a quoted text"), nullptr;
    std::vector<std::string> commands, second_words;
    for (const ScenarioCommandType& type : ScenarioCommandTypes()) {
        const std::string name = type.name;
        const size_t space = name.find(' ');
        const std::string first = name.substr(0, space);
        // The list of known first words only skips a repeat of the previous row's word. It is
        // distinct only where rows sharing a first word are adjacent in the table.
        if (commands.empty() || commands.back() != first)
            commands.push_back(first);
        if (first != tokens[0].text)
            continue;
        *used = space == std::string::npos ? 1 : 2;
        if (*used == 1)
            return &type;
        // Every second word seen under a matching first word is gathered, so the errors below can
        // list the choices.
        second_words.push_back(name.substr(space + 1));
        if (tokens.size() > 1 && !tokens[1].quoted && tokens[1].text == second_words.back())
            return &type;
    }
    // No row's first word matched, so the whole first word is unknown.
    if (second_words.empty())
        return SetError(error, "unknown command " + ShownToken(tokens[0]) + " (" + JoinWords(commands, ", ", ", ") +
                                   ")"),
               nullptr;
    // The first word only starts two-word commands, but nothing follows it, e.g. a line holding
    // just "expect".
    if (tokens.size() < 2)
        return SetError(error, "usage: " + tokens[0].text + " " + JoinWords(second_words, "|", "|") + " ..."),
               nullptr;
    return SetError(error, "unknown expectation " + ShownToken(tokens[1]) + " (" +
                               JoinWords(second_words, ", ", ", ") + ")"),
           nullptr;
}

bool ParseLine(const std::vector<ScenarioToken>& tokens, ScenarioCommand* command, std::string* error)
{
    size_t used = 0;
    const ScenarioCommandType* type = Lookup(tokens, &used, error);
    if (!type)
        return false;
    // Drops the one or two words the command name took, leaving only its arguments.
    std::vector<ScenarioToken> arguments(tokens.begin() + used, tokens.end());
    // The trailing placement is removed before counting, so the count below checks only the row's
    // own arguments.
    if (type->reads_gauge && !TakePlacementName(&arguments, &command->in, error))
        return false;
    size_t least, most;
    // least and most come from the usage text: a [bracketed] word adds to most but not to least.
    UsageCounts(type->arguments, &least, &most);
    if (arguments.size() < least || arguments.size() > most)
        return SetError(error, Usage(*type));
    ArgumentReader reader(arguments, error);
    return type->parse(reader, command);
}

}  // namespace

bool ParseScenario(const char* text, size_t size, const std::string& file, Scenario* scenario, std::string* error)
{
    *scenario = {};
    scenario->file = file;
    bool drawn = false;
    int line_number = 0;
    // line_number counts from 1 and is kept on each command, so run-time errors can name the same
    // line.
    for (const std::string_view line : TextLines({text, size})) {
        const std::string where = file + ":" + std::to_string(++line_number) + ": ";
        std::vector<ScenarioToken> tokens;
        std::string message;
        // A NUL byte is refused before tokenizing, since a NUL in the text marks it as not a text
        // file.
        if (line.find('\0') != std::string::npos)
            return SetError(error, where + "a NUL byte: this is not a text file");
        if (!Tokenize(std::string(line), &tokens, &message))
            return SetError(error, where + message);
        if (tokens.empty())
            continue;
        ScenarioCommand command;
        command.line = line_number;
        if (!ParseLine(tokens, &command, &message))
            return SetError(error, where + message);
        // The check follows the file's order: drawn becomes true once any earlier line's command
        // draws, so a line that reads a frame with no drawing line above it fails before anything
        // runs.
        if (TypeOf(command).reads_frame && !drawn)
            return SetError(error, where + "snapshot before any frame was drawn (run 'frame' first)");
        drawn = drawn || TypeOf(command).draws;
        scenario->commands.push_back(std::move(command));
    }
    return true;
}

bool ReadScenarioFile(const std::string& path, std::vector<uint8_t>* text, std::string* error)
{
    std::string why;
    // A successful read skips SetError. On failure, ReadFileBytes' reason is wrapped with the
    // path.
    return ReadFileBytes(path, MaxScenarioBytes, text, &why) ||
           SetError(error, path + ": cannot read the scenario: " + why);
}
