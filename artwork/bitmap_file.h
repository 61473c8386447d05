// bitmap_file.h: the two .bmp formats the module's resources use.
//
// Both are uncompressed and bottom-up (first stored row = bottom row), at
// 11,811 pixels per metre (300 dpi), as the resource compiler copies them
// into the module after dropping the 14-byte file header:
//   Bgr24    3 bytes per pixel, blue, green, red;
//   Indexed8 1 byte per pixel, an index into a colour table of
//            (blue, green, red, 0) entries.
#pragma once

#include <stdint.h>

#include <vector>

#include "artwork/painter.h"

// Rows top first, like RgbImage; one palette index per pixel.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<RgbColour> palette;
};

std::vector<uint8_t> EncodeBgr24(const RgbImage& image);
std::vector<uint8_t> EncodeIndexed8(const IndexedImage& image);

// The image's colours as an RgbImage, for the PNG copy.
RgbImage ExpandPalette(const IndexedImage& image);
