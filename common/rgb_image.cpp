/*
 * Sizes and fills an RgbImage; Fill paints row 0 pixel by pixel, then copies that row into each
 * row below.
 */
#include "common/rgb_image.h"

#include <string.h>

void RgbImage::Resize(int w, int h)
{
    width = w;
    height = h;
    rgb.resize(size_t(w) * h * 3);
}

void RgbImage::Fill(RgbColour colour)
{
    if (rgb.empty())
        return;
    for (int x = 0; x < width; ++x)
        Set(x, 0, colour);
    for (int y = 1; y < height; ++y)
        memcpy(Row(y), Row(0), size_t(Stride()));
}
