// What the preview window's set box and sliders read: typed variable
// numbers and values, the slider's grid and its ends.
#include <gtest/gtest.h>

#include "gauge_host/host/variable_input.h"

namespace {

// Numbers may be decimal or 0x/0X hex, with spaces around them; "010" is decimal 10, not octal.
// Values past 32 bits, any sign, a bare "0x", empty text and inner spaces are all refused.
TEST(VariableInput, TypedNumbersAndValues)
{
    const struct {
        const char* text;
        bool ok;
        uint32_t number;
    } numbers[] = {{"558", true, 558},        {" 0x22e ", true, 558}, {"0XFFFFFFFF", true, 0xFFFFFFFF},
                   {"010", true, 10},         {"4294967296", false, 0}, {"-1", false, 0},
                   {"+5", false, 0},          {"0x", false, 0},         {"", false, 0},
                   {"5 5", false, 0},         {"99999999999999999999999", false, 0}};
    for (const auto& c : numbers) {
        uint32_t number = 0;
        EXPECT_EQ(ParseVariableNumber(c.text, &number), c.ok) << "'" << c.text << "'";
        // The number is checked only on success, because nothing is promised about what a failed
        // parse leaves in it.
        if (c.ok) {
            EXPECT_EQ(number, c.number) << "'" << c.text << "'";
        }
    }
    // Values take surrounding whitespace (the tab included) and an exponent; inf, nan and a
    // decimal comma are refused.
    const struct {
        const char* text;
        bool ok;
        double value;
    } values[] = {{"0.45", true, 0.45}, {" -2e3\t", true, -2000}, {"", false, 0}, {"inf", false, 0},
                  {"nan", false, 0},    {"1,5", false, 0}};
    for (const auto& c : values) {
        double value = 0;
        EXPECT_EQ(ParseVariableValue(c.text, &value), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
}

// The slider has 1000 positions: 0.4504 lands on 450, and values outside 0..1 clamp to the ends. A
// key step from 0.40 gives 0.41, and steps that would pass 1.0 or 0.0 stop there.
TEST(VariableInput, SliderGridAndItsEnds)
{
    EXPECT_EQ(SliderPosition(0.4504), 450);
    EXPECT_EQ(SliderPosition(-3), 0);
    EXPECT_EQ(SliderPosition(7), 1000);
    EXPECT_DOUBLE_EQ(SteppedValue(0.40, KeyStepPositions), 0.41);
    EXPECT_DOUBLE_EQ(SteppedValue(0.995, KeyStepPositions), 1.0);
    EXPECT_DOUBLE_EQ(SteppedValue(0.05, -PageStepPositions), 0.0);
    EXPECT_GT(SliderValue(KeyStepPositions), 0.005) << "one key press must be enough for the gauge's event";
}

}  // namespace
