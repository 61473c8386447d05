// png_reader.h: the tests' reader of the PNG files the project writes --
// 8-bit RGB, not interlaced -- and of the frames of an animated one (APNG),
// checking every chunk's CRC and the frames' sequence; zlib inflates the
// pixel streams. stb_image (common/png/png_decoder.h), which reads the
// reference pictures, reads no APNG frames.
//
// Usage:
//   DecodedPng image;
//   if (!DecodePng(bytes, &image, &error)) ...  // error: what is wrong
//   image.rgb                                   // the default image
//   image.frames[i].rgb, .delay_numerator       // an APNG's frames, whole
//
// Each APNG frame is drawn over the picture before it, as the project's
// writer means it (its region replaces those pixels, nothing is disposed);
// other disposal and blending are refused.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "common/png/png_decoder.h"
#include "common/rgb_image.h"

// Images larger than MaxPngSide a side (png_decoder.h), and animations
// whose frames would take more than MaxPngFrameBytes whole, are refused
// before anything is allocated for them.
constexpr size_t MaxPngFrameBytes = size_t(1) << 30;

struct DecodedFrame {
    int width = 0, height = 0, x = 0, y = 0;  // the region it replaces
    int delay_numerator = 0, delay_denominator = 0;  // seconds = numerator / denominator
    std::vector<uint8_t> rgb;  // the whole picture once it is drawn, as DecodedPng::rgb
};

// The default image, and what else the file holds.
struct DecodedPng : RgbImage {
    std::vector<std::string> chunks;  // chunk types in file order
    std::vector<DecodedFrame> frames;  // empty for a still image
};

bool DecodePng(const std::vector<uint8_t>& png, DecodedPng* image, std::string* error);
