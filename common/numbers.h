// numbers.h: numbers read from text by one rule -- scenario lines, options,
// the window's set box and panel files alike -- and written back.
//
// A number may have spaces or tabs around it and a sign, + or -. A whole
// number is decimal digits, or 0x and hex digits (010 is ten: no octal). A
// real number is a whole one, or decimal with a fraction or an exponent
// (2.5, .5, -1e3; not 0x1p3), and finite. Panel files, read as the panel
// system reads them, take decimal whole numbers only (Digits::Decimal);
// the number in a name such as Window05 is bare digits (Digits::Bare).
//
//   int frames;
//   if (!ReadWholeNumber(text, {1, 1000000}, &frames))
//       error = "'" + text + "' is not " + RangeText({1, 1000000});  // a whole number from 1 to 1000000
//   ShortNumber(0.1) == "0.1";  ExactNumber(0.45) == "0.45";  FixedNumber(0.5, 6) == "0.500000"
#pragma once

#include <math.h>
#include <stdint.h>

#include <string>

struct WholeRange {
    int64_t least, most;
};

struct RealRange {
    double least = -HUGE_VAL, most = HUGE_VAL;
};

enum class Digits {
    DecimalOrHex,
    Decimal,
    Bare,  // decimal digits and nothing else: no sign, no spaces
};

// False, *out untouched, unless the whole text is one number within the range.
bool ReadWholeNumber(const std::string& text, WholeRange range, int64_t* out, Digits digits = Digits::DecimalOrHex);
bool ReadRealNumber(const std::string& text, RealRange range, double* out);

// The same into a narrower type, which the range must fit.
template <class Whole>
bool ReadWholeNumber(const std::string& text, WholeRange range, Whole* out, Digits digits = Digits::DecimalOrHex)
{
    int64_t value;
    if (!ReadWholeNumber(text, range, &value, digits))
        return false;
    *out = Whole(value);
    return true;
}

// What a range takes, for the line that refuses a number: "a whole number
// from 1 to 100", "a whole number of pixels from 100 to 2400" (with unit
// "pixels"), "a number from 0.1 to 8", "a number".
std::string RangeText(WholeRange range, const char* unit = nullptr);
std::string RangeText(RealRange range);

// The %g form: no trailing zeros, 6 significant digits.
std::string ShortNumber(double value);
// The fewest digits that read back as the very value: 0.45, not
// 0.45000000000000001.
std::string ExactNumber(double value);
// With `decimals` digits after the point, as a recording writes a time;
// ExactNumber's digits when those would not read back as the very value.
std::string FixedNumber(double value, int decimals);
