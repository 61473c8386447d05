// colour.h: a colour as 8-bit red, green and blue, the one colour type of
// the artwork generator, gauge-host and the tests. Three bytes and no
// padding, so a row of them is a row of RGB pixels.
#pragma once

#include <stdint.h>

struct RgbColour {
    uint8_t r, g, b;
    bool operator==(const RgbColour&) const = default;
    bool IsGrey() const { return r == g && g == b; }
};

static_assert(sizeof(RgbColour) == 3);

constexpr RgbColour Grey(uint8_t level) { return {level, level, level}; }
