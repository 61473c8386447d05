/*
 * Draws axis-aligned boxes into a frame. FillBox weighs each pixel by the share of it the box
 * covers, times the opacity, and blends the colour premultiplied by that alpha. StrokeBox builds a
 * one-pixel outline from four FillBox strips.
 */
#include "gauge_host/draw/boxes.h"

#include <math.h>

#include <algorithm>

void FillBox(Frame* frame, const FrameBox& box, RgbColour colour, double opacity)
{
    // Each pixel the box touches, even partly, is visited. Example: x0 = 2.25, x1 = 4.5 gives
    // columns 2..4 with coverage 0.75, 1 and 0.5, so alpha 191, 255 and 128 at full opacity.
    const int x_first = std::max(0, int(floor(box.x0))), x_last = std::min(frame->width - 1, int(ceil(box.x1)) - 1);
    const int y_first = std::max(0, int(floor(box.y0))), y_last = std::min(frame->height - 1, int(ceil(box.y1)) - 1);
    auto overlap = [](double a0, double a1, int p) {
        return std::max(0.0, std::min(a1, p + 1.0) - std::max(a0, double(p)));
    };
    for (int y = y_first; y <= y_last; ++y) {
        const double cover_y = overlap(box.y0, box.y1, y) * opacity;
        uint8_t* d = frame->Row(y) + x_first * 3;
        for (int x = x_first; x <= x_last; ++x, d += 3) {
            // Coverage is never negative: adding a half and truncating rounds it.
            const uint32_t alpha = uint32_t(overlap(box.x0, box.x1, x) * cover_y * 255 + 0.5);
            if (!alpha)
                continue;
            Blend(d, Packed(alpha, (colour.r * alpha + 127) / 255, (colour.g * alpha + 127) / 255,
                            (colour.b * alpha + 127) / 255),
                  FullBrightness);
        }
    }
}

void StrokeBox(Frame* frame, const FrameBox& box, RgbColour colour)
{
    FillBox(frame, {box.x0, box.y0, box.x1, box.y0 + 1}, colour);
    FillBox(frame, {box.x0, box.y1 - 1, box.x1, box.y1}, colour);
    // The sides run only between the top and bottom strips, so no corner pixel is blended twice.
    FillBox(frame, {box.x0, box.y0 + 1, box.x0 + 1, box.y1 - 1}, colour);
    FillBox(frame, {box.x1 - 1, box.y0 + 1, box.x1, box.y1 - 1}, colour);
}
