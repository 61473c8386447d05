#include "gauge_host/draw/layer.h"

namespace {

// One row's samples as the layer's runs: transparent ones dropped, the
// rest split where opacity changes, their pixels stored from *opaque and
// *edge on in the layer's sized storage.
void StoreRuns(const PackedPixel* row, const RowSpan& span, Layer* layer, size_t* opaque, size_t* edge)
{
    const int count = span.last - span.first + 1;
    for (int x = 0; x < count;) {
        if (row[x] == 0) {
            ++x;
            continue;
        }
        const bool is_opaque = IsOpaque(row[x]);
        int end = x + 1;
        while (end < count && row[end] != 0 && IsOpaque(row[end]) == is_opaque)
            ++end;
        size_t& next = is_opaque ? *opaque : *edge;
        layer->runs.push_back({span.y, span.first + x, end - x, is_opaque, next});
        if (is_opaque) {
            uint8_t* out = &layer->rgb[next * 3];
            for (int k = x; k < end; ++k, out += 3) {
                out[0] = uint8_t(row[k] >> 16);
                out[1] = uint8_t(row[k] >> 8);
                out[2] = uint8_t(row[k]);
            }
        } else {
            std::copy(row + x, row + end, &layer->edge[next]);
        }
        next += size_t(end - x);
        x = end;
    }
}

}  // namespace

void LayerSampler::Sample(const Picture& picture, const Placement& at, int frame_width, int frame_height,
                          Layer* layer)
{
    layer->runs.clear();
    layer->rgb.clear();
    layer->edge.clear();
    if (picture.empty())
        return;
    PlaceSamples(picture, at, frame_width, frame_height, &spans_);
    const std::vector<RowSpan>& rows = spans_.rows;

    // All samples first, tile by tile: every sample of every span is written.
    starts_.assign(rows.size() + 1, 0);
    for (size_t i = 0; i < rows.size(); ++i)
        starts_[i + 1] = starts_[i] + size_t(rows[i].last - rows[i].first + 1);
    samples_.resize(starts_.back());
    ForEachTile(spans_, frame_width, [&](size_t i, int first, const SampleLine& line) {
        SampleInto(&samples_[starts_[i] + (first - rows[i].first)], picture, line);
    });

    // Then the pixels, in storage of the exact size: a cached layer holds
    // no slack.
    size_t opaque = 0, edge = 0;
    for (const PackedPixel sample : samples_)
        if (sample)
            ++(IsOpaque(sample) ? opaque : edge);
    layer->rgb.resize(opaque * 3);
    layer->edge.resize(edge);
    opaque = edge = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        StoreRuns(&samples_[starts_[i]], rows[i], layer, &opaque, &edge);
}

void DrawLayer(Frame* frame, const Layer& layer, uint32_t brightness)
{
    for (const Layer::Run& run : layer.runs) {
        if (run.y >= frame->height || run.x + run.length > frame->width)
            continue;  // made for a larger frame
        uint8_t* d = frame->Row(run.y) + run.x * 3;
        if (run.opaque) {
            CopyDimmed(d, &layer.rgb[run.at * 3], size_t(run.length) * 3, brightness);
        } else {
            for (int k = 0; k < run.length; ++k, d += 3)
                Blend(d, layer.edge[run.at + k], brightness);
        }
    }
}
