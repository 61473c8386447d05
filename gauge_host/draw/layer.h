// layer.h: a placed picture kept as its samples, so that drawing it again
// -- a needle at an angle it has had before -- costs no filtering.
//
// Usage:
//   LayerSampler sampler;  // kept: its working buffers serve the next picture
//   Layer layer;
//   sampler.Sample(picture, placement, frame.width, frame.height, &layer);
//   DrawLayer(&frame, layer, brightness);  // the pixels DrawPicture draws
#pragma once

#include <vector>

#include "gauge_host/draw/picture_placement.h"

// A placed picture's samples in a frame of one size, before blending: its
// opaque runs as Frame-format bytes, the runs along its edge as
// PackedPixels.
struct Layer {
    struct Run {
        int y, x, length;
        bool opaque;
        size_t at;  // first pixel, in rgb (3 bytes a pixel) or in edge
    };
    std::vector<Run> runs;
    std::vector<uint8_t> rgb;
    std::vector<PackedPixel> edge;

    size_t Bytes() const { return runs.size() * sizeof(Run) + rgb.size() + edge.size() * sizeof(PackedPixel); }
};

class LayerSampler {
public:
    void Sample(const Picture& picture, const Placement& placement, int frame_width, int frame_height, Layer* layer);

private:
    PlacedSpans spans_;
    std::vector<size_t> starts_;  // each span's first sample
    std::vector<PackedPixel> samples_;
};

void DrawLayer(Frame* frame, const Layer& layer, uint32_t brightness);
