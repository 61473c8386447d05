#include "gauge_host/scenario/scenario_arguments.h"

#include "common/set_error.h"
#include "common/text_format.h"
#include "gauge_host/records/record_walk.h"

bool ArgumentReader::Whole(size_t at, WholeRange range, const char* what, const std::string& range_text,
                           int64_t* out)
{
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
    for (size_t i = 0; i < words.size() && !tokens_[at].quoted; ++i)
        if (tokens_[at].text == words[i]) {
            *index = int(i);
            return true;
        }
    return SetError(error_, what + ShownToken(tokens_[at]) + " should be " +
                                JoinWords(std::vector<std::string>(words.begin(), words.end()), ", ", " or "));
}

void UsageCounts(const char* usage, size_t* least, size_t* most)
{
    *least = *most = 0;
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
    const char mark = token.quoted ? '"' : '\'';
    return std::string(1, mark).append(Echoed(token.text)).append(1, mark);
}

std::string JoinWords(const std::vector<std::string>& words, const char* between, const char* last)
{
    std::string text;
    for (size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? last : between) + words[i];
    return text;
}

std::string QuoteScenarioText(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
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
