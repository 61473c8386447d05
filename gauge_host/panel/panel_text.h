// panel_text.h: the text rules of a panel configuration -- names compared
// without case, as Windows compares file names and panel systems compare
// section and key names (ASCII letters folded), and spaces trimmed
// (TrimSpaces, common/text_format.h).
#pragma once

#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/text_format.h"

inline std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

inline bool SameIgnoringCase(const std::string& a, const std::string& b) { return LowerCase(a) == LowerCase(b); }

// "a, b ,c" -> {"a", "b", "c"}; an empty text is one empty value.
inline std::vector<std::string> SplitValues(const std::string& text)
{
    std::vector<std::string> values;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        values.push_back(TrimSpaces(text.substr(start, comma - start)));
    values.push_back(TrimSpaces(text.substr(start)));
    return values;
}

// The number in a panel's name (Window05, VCockpit01, gauge12) or a
// --window N: one to four decimal digits and nothing else, as a panel
// system looks for them.
inline bool ReadNameNumber(const std::string& digits, int* number)
{
    return digits.size() <= 4 && ReadWholeNumber(digits, {0, 9999}, number, Digits::Bare);
}
