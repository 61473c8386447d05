// png_decoder.h: any standard PNG read as 8-bit RGB -- palette, grey,
// 16-bit, interlaced, with alpha -- through stb_image, the well-kept
// decoder, for reference pictures, which any tool may have saved. Alpha is
// dropped (a frame has none, so a reference saved with an opaque alpha
// channel compares as it looks); 16-bit channels keep their high byte.
// Only a PNG's still image is read; the tests read the frames of the
// project's own animations back with tests/common/png_reader.h.
//
// Usage:
//   if (!ReadFileBytes(path, MaxPngFileBytes, &bytes, &why)) ...
//   int width, height;
//   if (!PngSize(bytes, &width, &height, &error)) ...  // from the header: nothing decoded yet
//   RgbImage image;
//   if (!DecodePngRgb(bytes, &image, &error)) ...  // common/rgb_image.h
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "common/rgb_image.h"

// A reference picture's file, at most: a frame of gauge-host's largest,
// 4800 x 4800, saved as 16-bit RGB with alpha and hardly compressed, fits.
constexpr size_t MaxPngFileBytes = size_t(256) << 20;
// Its sides, at most: nothing larger is decoded.
constexpr int MaxPngSide = 8192;

bool PngSize(const std::vector<uint8_t>& png, int* width, int* height, std::string* error);
bool DecodePngRgb(const std::vector<uint8_t>& png, RgbImage* image, std::string* error);
