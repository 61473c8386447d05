// The one number reader every input uses -- scenario lines, options, the
// window's set box, panel files and the numbers in their names: what it
// takes, what it refuses, the ranges' texts, and numbers written back.
#include <gtest/gtest.h>

#include <math.h>

#include "common/numbers.h"
#include "gauge_host/placed_gauge/host_variables.h"

namespace {

// The set box's variable numbers, as the window read them before the
// reader was one: every case holds but +5, now five as in a scenario.
TEST(Numbers, VariableNumbersAsTyped)
{
    // Each case gives the text, whether VariableNumbers accepts it, and the value expected when it
    // does.
    const struct {
        const char* text;
        bool ok;
        uint32_t number;
    } numbers[] = {{"558", true, 558},        {" 0x22e ", true, 558},   {"0XFFFFFFFF", true, 0xFFFFFFFF},
                   {"010", true, 10},         {"4294967296", false, 0}, {"-1", false, 0},
                   {"+5", true, 5},           {"0x", false, 0},         {"", false, 0},
                   {"5 5", false, 0},         {"99999999999999999999999", false, 0}};
    // "010" reads as 10, so a leading zero means decimal, not octal; "4294967296" is one past the
    // largest 32-bit value; "0x" with no digits is refused; surrounding spaces are allowed.
    for (const auto& c : numbers) {
        uint32_t number = 0;
        EXPECT_EQ(ReadWholeNumber(c.text, VariableNumbers, &number), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            // The value is checked only for accepted texts.
            EXPECT_EQ(number, c.number) << "'" << c.text << "'";
        }
    }
}

// 100 is accepted and 101 refused, so the range's ends are inclusive; Decimal refuses hex, and
// Bare refuses signs, spaces and a 0x prefix but accepts leading zeros such as "05".
TEST(Numbers, WholeNumbersInTheirRange)
{
    const struct {
        const char* text;
        Digits digits;
        bool ok;
        int64_t value;
    } cases[] = {
        {"+58", Digits::DecimalOrHex, true, 58},     {"-0x10", Digits::DecimalOrHex, true, -16},
        {"\t7 ", Digits::DecimalOrHex, true, 7},     {"100", Digits::DecimalOrHex, true, 100},
        {"101", Digits::DecimalOrHex, false, 0},     {"-101", Digits::DecimalOrHex, false, 0},
        {"1.0", Digits::DecimalOrHex, false, 0},     {"1e2", Digits::DecimalOrHex, false, 0},
        {"+-1", Digits::DecimalOrHex, false, 0},     {"- 1", Digits::DecimalOrHex, false, 0},
        {"0x1G", Digits::DecimalOrHex, false, 0},    {"0x10", Digits::Decimal, false, 0},
        {"-42", Digits::Decimal, true, -42},         {"0x", Digits::DecimalOrHex, false, 0},
        {"+", Digits::DecimalOrHex, false, 0},       {"9223372036854775807", Digits::DecimalOrHex, false, 0},
        {"05", Digits::Bare, true, 5},               {"0", Digits::Bare, true, 0},
        {"+5", Digits::Bare, false, 0},              {"-5", Digits::Bare, false, 0},
        {" 5", Digits::Bare, false, 0},              {"5\t", Digits::Bare, false, 0},
        {"0x5", Digits::Bare, false, 0},             {"", Digits::Bare, false, 0},
    };
    for (const auto& c : cases) {
        // 12345 is a sentinel: a refused read must leave the output unchanged, and the check below
        // confirms it.
        int64_t value = 12345;
        EXPECT_EQ(ReadWholeNumber(c.text, {-100, 100}, &value, c.digits), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.ok ? c.value : 12345) << "'" << c.text << "': untouched when refused";
    }
}

// Real numbers accept signs, a leading or trailing dot, exponents and 0x integers, but refuse inf,
// nan, a comma decimal, hex floats, overflow such as 1e999, and incomplete forms such as "1e" or
// ".".
TEST(Numbers, RealNumbers)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"0.45", true, 0.45},  {" -2e3\t", true, -2000}, {"+.5", true, 0.5},  {"5.", true, 5},
                 {"0x10", true, 16},    {"-0X1f", true, -31},     {"", false, 0},     {"inf", false, 0},
                 {"nan", false, 0},     {"1,5", false, 0},        {"0x1p3", false, 0}, {"1e999", false, 0},
                 {"1e", false, 0},      {".", false, 0},          {"e5", false, 0},   {"1.2.3", false, 0}};
    for (const auto& c : cases) {
        double value = 0;
        // An empty range takes any value the reader accepts at all.
        EXPECT_EQ(ReadRealNumber(c.text, {}, &value), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
    double scale = 1;
    // Both ends are inclusive: 8 is accepted, while 8.01 and 0.09 fall outside.
    EXPECT_TRUE(ReadRealNumber("8", {0.1, 8}, &scale));
    EXPECT_FALSE(ReadRealNumber("8.01", {0.1, 8}, &scale));
    EXPECT_FALSE(ReadRealNumber("0.09", {0.1, 8}, &scale));
    // Still 8 after the two refused reads, so a refusal leaves the value untouched.
    EXPECT_EQ(scale, 8);
}

TEST(Numbers, RangesSayWhatTheyTake)
{
    // The optional second argument names the unit and goes before "from".
    EXPECT_EQ(RangeText(WholeRange{1, 1000000}), "a whole number from 1 to 1000000");
    EXPECT_EQ(RangeText(WholeRange{100, 2400}, "pixels"), "a whole number of pixels from 100 to 2400");
    EXPECT_EQ(RangeText(RealRange{0.1, 8}), "a number from 0.1 to 8");
    // An upper bound of HUGE_VAL reads as "up", and an empty range names no bounds.
    EXPECT_EQ(RangeText(RealRange{0, HUGE_VAL}), "a number from 0 up");
    EXPECT_EQ(RangeText(RealRange{}), "a number");
}

TEST(Numbers, WrittenBack)
{
    // ShortNumber keeps six significant digits, so 1/3 loses precision; ExactNumber must read back
    // to the same double, checked here down to 1e-300 and zero.
    EXPECT_EQ(ShortNumber(0.1), "0.1");
    EXPECT_EQ(ShortNumber(1.0 / 3), "0.333333");
    for (double value : {0.45, -0.15, 1.0 / 3, 1e-300, 12345678.9, 0.0}) {
        double again = -1;
        ASSERT_TRUE(ReadRealNumber(ExactNumber(value), {}, &again)) << ExactNumber(value);
        EXPECT_EQ(again, value) << ExactNumber(value);
    }
    // ExactNumber picks the short form where one reads back exactly.
    EXPECT_EQ(ExactNumber(0.45), "0.45");

    const struct {
        double value;
        const char* text;
    } fixed[] = {{0.5, "0.500000"}, {2, "2.000000"}, {0.1, "0.100000"}, {1.2345678, "1.2345678"}, {1e-7, "1e-07"}};
    for (const auto& c : fixed)
        EXPECT_EQ(FixedNumber(c.value, 6), c.text) << c.value;
}

}  // namespace
