/*
 * Reads a scenario line's tokens as typed arguments and writes them back. Each ArgumentReader
 * method checks one token, or two for a point, refuses a quoted token where a bare word belongs,
 * and sets one error line that names the argument and echoes what was given. TakePlacementName
 * cuts a trailing `in ...` off the tokens before a row parses them, and UsageCounts gives the
 * token counts a usage string allows. QuoteScenarioText, PointText and PlacementNameText produce
 * text the readers accept again.
 */
#include "gauge_host/scenario/scenario_arguments.h"

#include "common/set_error.h"
#include "common/text_format.h"
#include "gauge_host/panel/panel_text.h"
#include "gauge_host/records/record_walk.h"

bool ArgumentReader::Whole(size_t at, WholeRange range, const char* what, const std::string& range_text,
                           int64_t* out)
{
    // A quoted token fails even when it holds digits: numbers must be bare words.
    if (tokens_[at].quoted || !ReadWholeNumber(tokens_[at].text, range, out))
        return SetError(error_, std::string(what) + " '" + Echoed(tokens_[at].text) + "' is not " + range_text);
    return true;
}

bool ArgumentReader::Real(size_t at, const char* what, double* out)
{
    if (tokens_[at].quoted || !ReadRealNumber(tokens_[at].text, {}, out))
        return SetError(error_, std::string(what) + " '" + Echoed(tokens_[at].text) + "' is not a number");
    return true;
}

bool ArgumentReader::Point(size_t at, FacePoint* out)
{
    const WholeRange coordinates{-MaxCoordinate, MaxCoordinate};
    // Tokens at and at + 1 are indexed unchecked, so the caller's token count must cover both;
    // either coordinate outside plus or minus MaxCoordinate fails the whole point.
    if (tokens_[at].quoted || tokens_[at + 1].quoted || !ReadWholeNumber(tokens_[at].text, coordinates, &out->x) ||
        !ReadWholeNumber(tokens_[at + 1].text, coordinates, &out->y))
        return SetError(error_, "point '" + Echoed(tokens_[at].text) + " " + Echoed(tokens_[at + 1].text) +
                                    "' is not two whole numbers of face pixels");
    return true;
}

bool ArgumentReader::Text(size_t at, const char* what, std::string* out)
{
    if (!tokens_[at].quoted)
        return SetError(error_,
                        std::string(what) + " must be in double quotes, as in \"" + Echoed(tokens_[at].text) + "\"");
    *out = tokens_[at].text;
    return true;
}

bool ArgumentReader::Word(size_t at, const std::vector<const char*>& words, const char* what, int* index)
{
    // A quoted token never matches, so the loop ends at once and the error lists the allowed
    // words, such as "up, down or none".
    for (size_t i = 0; i < words.size() && !tokens_[at].quoted; ++i)
        if (tokens_[at].text == words[i]) {
            *index = int(i);
            return true;
        }
    return SetError(error_, what + ShownToken(tokens_[at]) + " should be " +
                                JoinWords(std::vector<std::string>(words.begin(), words.end()), ", ", " or "));
}

bool TakePlacementName(std::vector<ScenarioToken>* arguments, PlacementName* in, std::string* error)
{
    size_t at = 0;
    // The first bare `in` starts the name; a quoted "in" is text, not the keyword. Everything
    // after it is the name, and the arguments are cut back to the words before it.
    while (at < arguments->size() && ((*arguments)[at].quoted || (*arguments)[at].text != "in"))
        ++at;
    if (at == arguments->size())
        return true;
    const std::vector<ScenarioToken> name(arguments->begin() + at + 1, arguments->end());
    arguments->resize(at);
    ArgumentReader reader(name, error);
    // Two words are a window point; Point then checks that both are bare whole numbers.
    if (name.size() == 2) {
        in->by_point = true;
        return reader.Point(0, &in->at);
    }
    // A key as a panel system reads it: gauge and its number.
    const std::string key = name.size() == 1 && !name[0].quoted ? name[0].text : "";
    const size_t digits = key.find_first_of("0123456789");
    // The first digit must be at index 5 with only digits after it, behind a prefix matching gauge
    // in any case: Gauge07 passes; gauge, gauge7x and gaugeX1 fail.
    if (name.size() == 1 && digits == 5 && key.find_first_not_of("0123456789", digits) == std::string::npos &&
        SameIgnoringCase(key.substr(0, 5), "gauge")) {
        in->key = key;
        return true;
    }
    const std::string usage = "'in' takes a placement's gaugeNN or a window point X Y";
    // A bare `in` at the end of the line leaves an empty name.
    if (name.empty())
        return SetError(error, usage);
    return SetError(error, usage + ", not " +
                               (name.size() == 1 ? ShownToken(name[0]) : std::to_string(name.size()) + " words"));
}

void UsageCounts(const char* usage, size_t* least, size_t* most)
{
    *least = *most = 0;
    // Words are split on spaces, and a word starting with [ is optional: "X Y [left|right]" gives
    // least 2 and most 3, "FILE.png [TOLERANCE [PIXELS]]" gives 1 and 3, and an empty usage gives
    // 0 and 0.
    for (const char* p = usage; *p;) {
        while (*p == ' ')
            ++p;
        if (!*p)
            break;
        ++*most;
        if (*p != '[')
            ++*least;
        while (*p && *p != ' ')
            ++p;
    }
}

std::string ShownToken(const ScenarioToken& token)
{
    // The mark shows how the token was written: 'up' for a bare word, "up" for a quoted one.
    const char mark = token.quoted ? '"' : '\'';
    return std::string(1, mark).append(Echoed(token.text)).append(1, mark);
}

std::string JoinWords(const std::vector<std::string>& words, const char* between, const char* last)
{
    std::string text;
    // The first word has no separator and the last is preceded by last: {a, b, c} with ", " and "
    // or " gives "a, b or c"; a single word comes alone.
    for (size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? last : between) + words[i];
    return text;
}

std::string QuoteScenarioText(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // Quotes and backslashes get a backslash before them, so a"b becomes "a\"b" and stays one
        // quoted token.
        if (c == '"' || c == '\\')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

std::string PointText(FacePoint point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

std::string PlacementNameText(const PlacementName& in) { return in.by_point ? PointText(in.at) : in.key; }
