// libFuzzer target: any bytes as a reference picture (stb_image, through
// png_decoder.h) give an RGB image that fills its size exactly, or one
// error; the same bytes as an animation read back (png_reader.h) give
// frames that fill it, or one error.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "common/png/png_decoder.h"
#include "tests/common/png_reader.h"

constexpr int MaxFuzzedSide = 1024;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    RgbImage picture;
    int width, height;
    // As gauge-host decodes a reference only once its header gives the
    // frame's size: here a small frame, or each input could cost 200 MB.
    const bool fits = !PngSize(bytes, &width, &height, &error) || (width <= MaxFuzzedSide && height <= MaxFuzzedSide);
    if (fits && DecodePngRgb(bytes, &picture, &error)) {
        if (picture.width <= 0 || picture.height <= 0 || picture.width > MaxPngSide || picture.height > MaxPngSide ||
            picture.rgb.size() != size_t(picture.width) * size_t(picture.height) * 3)
            abort();
    } else if (fits && error.empty()) {
        abort();
    }

    DecodedPng image;
    error.clear();
    if (!DecodePng(bytes, &image, &error)) {
        if (error.empty())
            abort();
        return 0;
    }
    const size_t frame_bytes = size_t(image.width) * size_t(image.height) * 3;
    if (image.width <= 0 || image.height <= 0 || image.width > MaxPngSide || image.height > MaxPngSide ||
        image.rgb.size() != frame_bytes)
        abort();
    for (const DecodedFrame& frame : image.frames)
        if (frame.rgb.size() != frame_bytes || frame.x + frame.width > image.width ||
            frame.y + frame.height > image.height)
            abort();
    return 0;
}
