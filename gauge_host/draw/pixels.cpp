/*
 * Builds a Picture from rgb bytes in one pass per row, filling the ringed WidePixel samples and
 * the opaque runs, then a second pass marks each sample position whose bilinear square is all
 * transparent.
 */
#include "gauge_host/draw/pixels.h"

Picture MakePicture(int width, int height, const uint8_t* rgb, bool black_is_transparent)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    // Zero-filled, so the one-pixel ring and transparent pixels stay 0.
    picture.samples.assign(size_t(width + 2) * (height + 2), 0);
    picture.rgb.assign(rgb, rgb + size_t(width) * height * 3);
    picture.row_runs.push_back(0);
    for (int y = 0; y < height; ++y) {
        int run_start = -1;
        // The extra step at x == width counts as transparent, closing a run that reaches the row's
        // end.
        for (int x = 0; x <= width; ++x) {
            const uint8_t* p = rgb + (size_t(y) * width + x) * 3;
            const bool opaque = x < width && !(black_is_transparent && p[0] == 0 && p[1] == 0 && p[2] == 0);
            if (opaque) {
                // Offset by one row and column for the ring.
                picture.samples[size_t(y + 1) * picture.Pitch() + x + 1] = Widen(255, p[0], p[1], p[2]);
                if (run_start < 0)
                    run_start = x;
            } else if (run_start >= 0) {
                picture.runs.push_back({run_start, x - run_start});
                run_start = -1;
            }
        }
        picture.row_runs.push_back(picture.runs.size());
    }
    const int pitch = picture.Pitch();
    // Positions on the last ring row and column have no square below or right, so they keep 1.
    picture.clear.assign(picture.samples.size(), 1);
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x) {
            const size_t at = size_t(y) * pitch + x;
            const WidePixel* p = &picture.samples[at];
            picture.clear[at] = (p[0] | p[1] | p[pitch] | p[pitch + 1]) == 0;
        }
    return picture;
}
