// pixels.h: the host's pixel formats.
//
//   Frame      what the host draws into and writes out: an RgbImage
//              (common/rgb_image.h), 8-bit red, green, blue bytes, top row
//              first, width * 3 bytes a row.
//   WidePixel  one picture pixel for filtering: alpha, red, green, blue in
//              16-bit lanes of a 64-bit word, 0x00AA00RR00GG00BB, each lane
//              0..255, so one multiply weighs all four channels. Colour is
//              premultiplied: a transparent pixel is 0.
//   PackedPixel  a filtered sample ready to blend: alpha, red, green, blue
//              bytes, 0xAARRGGBB, premultiplied like a WidePixel.
//   Picture    an element's bitmap ready to draw, kept twice: as WidePixels
//              with a one-pixel transparent ring, so a sample just past an
//              edge reads transparency instead of memory; and as Frame-format
//              rows with their opaque runs, for the upright unscaled case,
//              which is a copy.
//
// Brightness runs from 0 (black) to FullBrightness (as drawn); Blend and
// CopyDimmed put drawn pixels on a Frame at a brightness.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "common/colour.h"
#include "common/rgb_image.h"

typedef uint64_t WidePixel;

constexpr WidePixel Widen(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return WidePixel(a) << 48 | WidePixel(r) << 32 | WidePixel(g) << 16 | b;
}

typedef uint32_t PackedPixel;

constexpr PackedPixel Packed(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
constexpr bool IsOpaque(PackedPixel p) { return p >= 0xFF000000u; }

// Host records carry colours as 0x00BBGGRR.
constexpr RgbColour RgbFromRecordColour(uint32_t colour)
{
    return {uint8_t(colour & 0xFF), uint8_t((colour >> 8) & 0xFF), uint8_t((colour >> 16) & 0xFF)};
}

constexpr uint32_t FullBrightness = 256;

constexpr RgbColour Dimmed(RgbColour colour, uint32_t brightness)
{
    return {uint8_t(colour.r * brightness >> 8), uint8_t(colour.g * brightness >> 8),
            uint8_t(colour.b * brightness >> 8)};
}

// Premultiplied argb over the Frame pixel d.
inline void Blend(uint8_t* d, PackedPixel argb, uint32_t brightness)
{
    uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    if (brightness != FullBrightness) {
        r = r * brightness >> 8;
        g = g * brightness >> 8;
        b = b * brightness >> 8;
    }
    const uint32_t keep = 255 - (argb >> 24);
    if (keep) {
        r += (d[0] * keep + 127) / 255;
        g += (d[1] * keep + 127) / 255;
        b += (d[2] * keep + 127) / 255;
    }
    d[0] = uint8_t(r);
    d[1] = uint8_t(g);
    d[2] = uint8_t(b);
}

// Opaque Frame-format bytes over d, at a brightness.
inline void CopyDimmed(uint8_t* d, const uint8_t* src, size_t bytes, uint32_t brightness)
{
    if (brightness == FullBrightness) {
        memcpy(d, src, bytes);
    } else {
        for (size_t b = 0; b < bytes; ++b)
            d[b] = uint8_t(src[b] * brightness >> 8);
    }
}

using Frame = RgbImage;

struct Picture {
    // Opaque pixels x .. x + length - 1 of one row.
    struct Run {
        int x, length;
    };

    int width = 0, height = 0;  // the image, without the ring
    std::vector<WidePixel> samples;  // (width + 2) x (height + 2), ring included
    // Beside each sample: 1 when a bilinear sample there reads only
    // transparent pixels (it, right, below, below right), so a turned
    // picture's empty corners cost a byte's test.
    std::vector<uint8_t> clear;
    std::vector<uint8_t> rgb;        // width x height, Frame format
    std::vector<Run> runs;           // row by row
    std::vector<size_t> row_runs;    // runs of row y: row_runs[y] .. row_runs[y + 1] - 1

    bool empty() const { return samples.empty(); }
    int Pitch() const { return width + 2; }
};

// rgb: width * height pixels, top row first. With black_is_transparent
// pure black becomes transparent, the host's rule for images drawn with
// the transparency flag.
Picture MakePicture(int width, int height, const uint8_t* rgb, bool black_is_transparent);
