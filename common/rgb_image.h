// rgb_image.h: a picture as 8-bit red, green and blue bytes, top row
// first, width * 3 bytes a row -- the one picture type: what gauge-host
// draws into (a Frame, draw/pixels.h) and compares, a PNG decoded or
// written (png/), the artwork the generator draws.
//   RgbImage image;
//   image.Resize(300, 200);
//   image.Fill(Grey(0));
//   image.Set(10, 20, {255, 0, 0});  image.At(10, 20) == RgbColour{255, 0, 0}
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "common/colour.h"

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    void Resize(int w, int h);
    int Stride() const { return width * 3; }
    uint8_t* Row(int y) { return rgb.data() + size_t(y) * Stride(); }
    const uint8_t* Row(int y) const { return rgb.data() + size_t(y) * Stride(); }
    RgbColour At(int x, int y) const
    {
        const uint8_t* p = Row(y) + x * 3;
        return {p[0], p[1], p[2]};
    }
    void Set(int x, int y, RgbColour colour)
    {
        uint8_t* p = Row(y) + x * 3;
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
    }
    void Fill(RgbColour colour);
};
