// scenario_arguments.h: the words of a scenario line read as a command's
// arguments, and written back as a line the parser reads the same way.
//
// Usage, in a row's parse function:
//   int64_t count;
//   if (!a.Whole(0, {1, MaxFrameCount}, "frame count", RangeText({1, MaxFrameCount}), &count))
//       return false;  // the error is set: "frame count 'x' is not a whole number from 1 to 1000000"
//   if (bad) return SetError(a.error(), "...");
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "common/numbers.h"
#include "gauge_host/scenario/scenario.h"

// The arguments of one line as a row's parse function sees them; each
// reader sets the error and returns false for a bad argument.
class ArgumentReader {
public:
    ArgumentReader(const std::vector<ScenarioToken>& tokens, std::string* error) : tokens_(tokens), error_(error) {}

    size_t size() const { return tokens_.size(); }
    const std::string& text(size_t at) const { return tokens_[at].text; }
    bool quoted(size_t at) const { return tokens_[at].quoted; }
    std::string* error() const { return error_; }

    // A bare word read as a number (common/numbers.h); else "WHAT 'TEXT' is not RANGE_TEXT".
    bool Whole(size_t at, WholeRange range, const char* what, const std::string& range_text, int64_t* out);
    template <class Number>
    bool Whole(size_t at, WholeRange range, const char* what, const std::string& range_text, Number* out)
    {
        int64_t value;
        if (!Whole(at, range, what, range_text, &value))
            return false;
        *out = Number(value);
        return true;
    }
    bool Real(size_t at, const char* what, double* out);
    bool Point(size_t at, FacePoint* out);  // the words at and at + 1
    bool Text(size_t at, const char* what, std::string* out);  // a quoted text
    // One of the words; *index says which.
    bool Word(size_t at, const std::vector<const char*>& words, const char* what, int* index);

private:
    const std::vector<ScenarioToken>& tokens_;
    std::string* error_;
};

// The placement a line names at its end, `in gaugeNN` or `in X Y`, taken
// off its arguments; false with the error for a name that is neither.
bool TakePlacementName(std::vector<ScenarioToken>* arguments, PlacementName* in, std::string* error);

// The counts of words a usage such as "X Y [COUNT]" allows: every word,
// less those in [brackets].
void UsageCounts(const char* usage, size_t* least, size_t* most);

// The token as an error line quotes it (Echoed: printable, not too long): a
// quoted text keeps its quotes, so "up" given where the word up belongs
// reads as the mistake it is.
std::string ShownToken(const ScenarioToken& token);

// "a, b or c" (last = " or "), or "a|b|c" (both "|").
std::string JoinWords(const std::vector<std::string>& words, const char* between, const char* last);

// The inverse of the readers: text in double quotes, as Text reads it back;
// a point as Point reads it.
std::string QuoteScenarioText(const std::string& text);
std::string PointText(FacePoint point);
std::string PlacementNameText(const PlacementName& in);  // "gauge01", "120 45"
