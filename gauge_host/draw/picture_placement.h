// picture_placement.h: a picture placed on a frame, turned and scaled --
// which frame pixels it covers, row by row, and where in the picture each
// one samples; and DrawPicture, which draws it there, bilinear filtered,
// its transparent pixels left undrawn.
//
// Positions are continuous: pixel (x, y) covers x..x+1, y..y+1.
#pragma once

#include <algorithm>
#include <vector>

#include "gauge_host/draw/bilinear_sampler.h"

// The picture point (pivot_x, pivot_y) lands on face point (x, y); the
// picture turns about it by degrees, clockwise on the screen; face points
// are then multiplied by scale to give frame points.
struct Placement {
    double x = 0, y = 0;
    double pivot_x = 0, pivot_y = 0;
    double degrees = 0;
    double scale = 1;
};

void DrawPicture(Frame* frame, const Picture& picture, const Placement& placement, uint32_t brightness);

// One frame row's stretch of samples, columns first to last; (u, v) is the
// sample at first, as in a SampleLine.
struct RowSpan {
    int y, first, last;
    int32_t u, v;
};

// The rows a placed picture's samples cover, and the step from one
// column's sample to the next.
struct PlacedSpans {
    std::vector<RowSpan> rows;
    int32_t du = 0, dv = 0;
};

// One sample a frame pixel the picture covers in a frame of that size.
// Upright on whole pixels each sample is exactly a picture pixel.
void PlaceSamples(const Picture& picture, const Placement& placement, int frame_width, int frame_height,
                  PlacedSpans* spans);

// Tile by tile, so a turned picture's samples stay in the cache: along a
// turned row each step lands on another picture row. visit(row index,
// first column, line) is called for each row's stretch in each tile.
template <typename Visit>
void ForEachTile(const PlacedSpans& spans, int frame_width, Visit visit)
{
    constexpr int TileRows = 32, TileColumns = 32;
    const std::vector<RowSpan>& rows = spans.rows;
    for (size_t band = 0; band < rows.size(); band += TileRows) {
        const size_t band_end = std::min(rows.size(), band + TileRows);
        for (int tile = 0; tile < frame_width; tile += TileColumns) {
            for (size_t i = band; i < band_end; ++i) {
                const int first = std::max(rows[i].first, tile);
                const int last = std::min(rows[i].last, tile + TileColumns - 1);
                if (first > last)
                    continue;
                const int skip = first - rows[i].first;
                visit(i, first,
                      SampleLine{rows[i].u + skip * spans.du, rows[i].v + skip * spans.dv, spans.du, spans.dv,
                                 last - first + 1});
            }
        }
    }
}
