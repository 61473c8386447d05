// bilinear_sampler.h: the filter's inner loop, in SSE2 -- bilinear samples
// of a Picture taken along a line, either blended onto a frame row or kept.
//
// Sample positions are in ringed picture pixels (a sample at u covers
// pixels u and u + 1 of the ring's grid), in 16.16 fixed point.
#pragma once

#include "gauge_host/draw/pixels.h"

constexpr int FixedShift = 16;
constexpr double FixedOne = 1 << FixedShift;

// count samples from (u, v) on, each (du, dv) from the one before.
struct SampleLine {
    int32_t u, v, du, dv;
    int count;
};

// The samples blended onto row, one pixel each, at a brightness; those
// that read only transparent pixels are left undrawn.
void SampleRow(uint8_t* row, const Picture& picture, const SampleLine& line, uint32_t brightness);
// The samples SampleRow blends, kept: 0 where nothing is drawn.
void SampleInto(PackedPixel* out, const Picture& picture, const SampleLine& line);

// The bilinear sample of the four picture pixels p[0], p[1], p[pitch],
// p[pitch + 1], weighed wx / 256 to the right and wy / 256 down.
WidePixel BilinearSample(const WidePixel* p, int pitch, uint32_t wx, uint32_t wy);
