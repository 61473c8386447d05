#include "gauge_host/draw/picture_placement.h"

#include <math.h>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Multiples of 90 degrees turn exactly, so an upright or quarter-turned
// picture keeps its pixels unblurred.
void SinCos(double degrees, double* s, double* c)
{
    const double quarters = degrees / 90;
    if (quarters == floor(quarters)) {
        static const double sines[4] = {0, 1, 0, -1};
        const int q = int(fmod(quarters, 4) + 4) % 4;
        *s = sines[q];
        *c = sines[(q + 1) % 4];
        return;
    }
    *s = sin(degrees * Pi / 180);
    *c = cos(degrees * Pi / 180);
}

// Upright at scale 1 on whole pixels: placed at (left, top) unfiltered.
bool Upright(const Placement& at, int* left, int* top)
{
    double s, c;
    SinCos(at.degrees, &s, &c);
    const double shift_x = at.x - at.pivot_x, shift_y = at.y - at.pivot_y;
    if (!(s == 0 && c == 1 && at.scale == 1 && shift_x == floor(shift_x) && shift_y == floor(shift_y)))
        return false;
    *left = int(shift_x);
    *top = int(shift_y);
    return true;
}

// Upright at scale 1 on whole pixels: every frame pixel is one picture
// pixel, so copy the opaque runs.
void CopyAligned(Frame* frame, const Picture& picture, int left, int top, uint32_t brightness)
{
    const int y0 = std::max(top, 0), y1 = std::min(top + picture.height, frame->height);
    for (int y = y0; y < y1; ++y) {
        const int row = y - top;
        for (size_t i = picture.row_runs[row]; i < picture.row_runs[row + 1]; ++i) {
            const int x0 = std::max(left + picture.runs[i].x, 0);
            const int x1 = std::min(left + picture.runs[i].x + picture.runs[i].length, frame->width);
            if (x0 >= x1)
                continue;
            CopyDimmed(frame->Row(y) + x0 * 3, &picture.rgb[(size_t(row) * picture.width + (x0 - left)) * 3],
                       size_t(x1 - x0) * 3, brightness);
        }
    }
}

// The frame columns X (within 0..limit-1) where start + X * step lies in
// [0, bound): bound is in picture pixels of the ringed picture.
void ClipSpan(double start, double step, double bound, int limit, int* first, int* last)
{
    double lo = 0, hi = limit - 1;
    if (step == 0) {
        if (start < 0 || start >= bound)
            hi = -1;
    } else {
        const double a = (0 - start) / step, b = (bound - start) / step;
        lo = std::max(lo, ceil(std::min(a, b)));
        hi = std::min(hi, floor(std::max(a, b)));
    }
    if (lo > hi) {
        *first = 1;
        *last = 0;
        return;
    }
    *first = std::max(*first, int(lo));
    *last = std::min(*last, int(hi));
}

// The first and last frame rows the turned picture can reach.
void TurnedRows(const Picture& picture, const Placement& at, double s, double c, int frame_height, int* first,
                int* last)
{
    double top = 1e30, bottom = -1e30;
    for (double px : {-1.0, picture.width + 1.0})
        for (double py : {-1.0, picture.height + 1.0}) {
            const double dx = px - at.pivot_x, dy = py - at.pivot_y;
            const double fy = (at.y + dx * s + dy * c) * at.scale;
            top = std::min(top, fy);
            bottom = std::max(bottom, fy);
        }
    *first = std::max(0, int(floor(top)));
    *last = std::min(frame_height - 1, int(ceil(bottom)));
}

// Rounding may carry an end sample one step outside; the span is a line,
// so trimming both ends until they are inside keeps every sample inside.
void TrimToPicture(const Picture& picture, const PlacedSpans& spans, RowSpan* span)
{
    auto inside = [&](int x) {
        const int64_t ux = span->u + int64_t(x - span->first) * spans.du;
        const int64_t vx = span->v + int64_t(x - span->first) * spans.dv;
        return ux >= 0 && vx >= 0 && (ux >> FixedShift) <= picture.width && (vx >> FixedShift) <= picture.height;
    };
    while (span->first <= span->last && !inside(span->last))
        --span->last;
    while (span->first <= span->last && !inside(span->first)) {
        ++span->first;
        span->u += spans.du;
        span->v += spans.dv;
    }
}

// The frame rows and columns the turned picture covers, each row's first
// sample in fixed point.
void TurnedSpans(const Picture& picture, const Placement& at, int frame_width, int frame_height, PlacedSpans* spans)
{
    double s, c;
    SinCos(at.degrees, &s, &c);
    int y_first, y_last;
    TurnedRows(picture, at, s, c, frame_height, &y_first, &y_last);

    // Frame pixel centre -> face point -> picture point, turned back; in
    // ringed picture pixels, where a sample at u covers u and u + 1.
    const double step_u = c / at.scale, step_v = -s / at.scale;
    spans->du = int32_t(lround(step_u * FixedOne));
    spans->dv = int32_t(lround(step_v * FixedOne));
    spans->rows.clear();
    for (int y = y_first; y <= y_last; ++y) {
        const double fy = (y + 0.5) / at.scale - at.y;
        const double fx0 = 0.5 / at.scale - at.x;
        const double u0 = at.pivot_x + 0.5 + fx0 * c + fy * s;
        const double v0 = at.pivot_y + 0.5 - fx0 * s + fy * c;
        RowSpan span{y, 0, frame_width - 1, 0, 0};
        ClipSpan(u0, step_u, picture.width + 1, frame_width, &span.first, &span.last);
        ClipSpan(v0, step_v, picture.height + 1, frame_width, &span.first, &span.last);
        if (span.first > span.last)
            continue;
        span.u = int32_t(lround((u0 + span.first * step_u) * FixedOne));
        span.v = int32_t(lround((v0 + span.first * step_v) * FixedOne));
        TrimToPicture(picture, *spans, &span);
        if (span.first <= span.last)
            spans->rows.push_back(span);
    }
}

}  // namespace

// Upright on whole pixels: one sample a pixel, exactly the picture's own;
// its ring is transparent, and a sample there would read past the ring.
void PlaceSamples(const Picture& picture, const Placement& at, int frame_width, int frame_height,
                  PlacedSpans* spans)
{
    int left, top;
    if (!Upright(at, &left, &top)) {
        TurnedSpans(picture, at, frame_width, frame_height, spans);
        return;
    }
    spans->du = int32_t(FixedOne);
    spans->dv = 0;
    spans->rows.clear();
    for (int y = std::max(top, 0); y < std::min(top + picture.height, frame_height); ++y) {
        RowSpan span{y, std::max(left, 0), std::min(left + picture.width - 1, frame_width - 1), 0, 0};
        span.u = int32_t((span.first - left + 1) * FixedOne);
        span.v = int32_t((y - top + 1) * FixedOne);
        if (span.first <= span.last)
            spans->rows.push_back(span);
    }
}

void DrawPicture(Frame* frame, const Picture& picture, const Placement& at, uint32_t brightness)
{
    if (picture.empty())
        return;  // an element without a bitmap
    int left, top;
    if (Upright(at, &left, &top)) {
        CopyAligned(frame, picture, left, top, brightness);
        return;
    }
    PlacedSpans spans;
    TurnedSpans(picture, at, frame->width, frame->height, &spans);
    ForEachTile(spans, frame->width, [&](size_t i, int first, const SampleLine& line) {
        SampleRow(frame->Row(spans.rows[i].y) + first * 3, picture, line, brightness);
    });
}
