/*
 * WholeValue strips an optional sign and, for DecimalOrHex, a 0x prefix; Magnitude then adds up
 * the digits. ReadWholeNumber trims spaces unless the digits are Bare, then checks the range.
 * ReadRealNumber tries the whole-number form first, then the IsDecimal pattern, which strtod
 * converts. The writers search for the fewest printf digits that strtod reads back exactly.
 */
#include "common/numbers.h"

#include <stdio.h>
#include <stdlib.h>

#include <string_view>

#include "common/text_format.h"

namespace {

constexpr uint64_t Beyond = uint64_t(1) << 62;  // past every range read; no overflow before it

bool Magnitude(std::string_view digits, int base, uint64_t* out)
{
    // An empty run of digits fails, so "", "+" and "0x" on their own are not numbers.
    if (digits.empty())
        return false;
    uint64_t magnitude = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > Beyond)
            return false;
    }
    *out = magnitude;
    return true;
}

bool WholeValue(std::string_view text, Digits digits, int64_t* out)
{
    // Bare takes no sign, so "+5" reaches Magnitude unchanged and fails on the '+'.
    const bool sign = digits != Digits::Bare && !text.empty() && (text[0] == '+' || text[0] == '-');
    const bool negative = sign && text[0] == '-';
    if (sign)
        text.remove_prefix(1);
    int base = 10;
    // Only DecimalOrHex strips 0x, so "0x10" fails under Decimal. The base otherwise stays 10, so
    // "010" reads as ten.
    if (digits == Digits::DecimalOrHex && text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t magnitude;
    if (!Magnitude(text, base, &magnitude))
        return false;
    *out = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return true;
}

size_t DigitsAt(std::string_view text, size_t at)
{
    size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end - at;
}

// [sign] digits [. digits] [e [sign] digits], a digit before the exponent:
// what strtod reads, less its hex, inf and nan.
bool IsDecimal(std::string_view text)
{
    // The digits count covers both sides of the point, so ".5" and "5." pass and "." fails. An
    // exponent needs digits of its own: "1e" fails, "1e+3" passes.
    size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    size_t digits = DigitsAt(text, at);
    at += digits;
    if (at < text.size() && text[at] == '.') {
        const size_t fraction = DigitsAt(text, at + 1);
        digits += fraction;
        at += 1 + fraction;
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const size_t exponent = DigitsAt(text, at);
        if (exponent == 0)
            return false;
        at += exponent;
    }
    return at == text.size();
}

}  // namespace

bool ReadWholeNumber(const std::string& text, WholeRange range, int64_t* out, Digits digits)
{
    // The range is checked on the int64_t, before the template narrows it.
    int64_t value;
    if (!WholeValue(digits == Digits::Bare ? text : TrimSpaces(text), digits, &value) || value < range.least ||
        value > range.most)
        return false;
    *out = value;
    return true;
}

bool ReadRealNumber(const std::string& text, RealRange range, double* out)
{
    const std::string trimmed = TrimSpaces(text);
    int64_t whole;
    double value;
    // The whole-number form goes first, so "0x10" reads as 16. IsDecimal keeps strtod's hex, inf
    // and nan forms away from it.
    if (WholeValue(trimmed, Digits::DecimalOrHex, &whole))
        value = double(whole);
    else if (IsDecimal(trimmed))
        value = strtod(trimmed.c_str(), nullptr);
    else
        return false;
    // An overflow such as 1e999 comes back from strtod as HUGE_VAL, and isfinite refuses it. The
    // default RealRange of plus and minus HUGE_VAL then lets every finite value through.
    if (!isfinite(value) || value < range.least || value > range.most)
        return false;
    *out = value;
    return true;
}

std::string RangeText(WholeRange range, const char* unit)
{
    return std::string("a whole number") + (unit ? std::string(" of ") + unit : "") + " from " +
           std::to_string(range.least) + " to " + std::to_string(range.most);
}

std::string RangeText(RealRange range)
{
    if (isfinite(range.least) && isfinite(range.most))
        return "a number from " + ShortNumber(range.least) + " to " + ShortNumber(range.most);
    if (isfinite(range.least))
        return "a number from " + ShortNumber(range.least) + " up";
    return "a number";
}

std::string ShortNumber(double value)
{
    return Format("%g", value);
}

std::string ExactNumber(double value)
{
    std::string text;
    // The loop stops at the first precision that strtod reads back as exactly the value, so 0.45
    // stops at 2 digits with "0.45".
    for (int digits = 1; digits <= 17; ++digits) {
        text = Format("%.*g", digits, value);
        if (strtod(text.c_str(), nullptr) == value)
            break;
    }
    return text;
}

std::string FixedNumber(double value, int decimals)
{
    const std::string text = Format("%.*f", decimals, value);
    // FixedNumber(1e-7, 6) gives "0.000000", which does not read back as 1e-7, so ExactNumber's
    // "1e-07" is returned instead.
    return strtod(text.c_str(), nullptr) == value ? text : ExactNumber(value);
}
