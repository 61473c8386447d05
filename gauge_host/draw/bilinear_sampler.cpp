#include "gauge_host/draw/bilinear_sampler.h"

#include <emmintrin.h>

#include <algorithm>

namespace {

// Each weight w as a register: 256 - w in the four low lanes, w in the
// four high ones, for one pixel and its neighbour.
struct WeightPairs {
    alignas(16) uint16_t lanes[256][8];
};
constexpr WeightPairs MakeWeightPairs()
{
    WeightPairs pairs{};
    for (int w = 0; w < 256; ++w)
        for (int lane = 0; lane < 4; ++lane) {
            pairs.lanes[w][lane] = uint16_t(256 - w);
            pairs.lanes[w][lane + 4] = uint16_t(w);
        }
    return pairs;
}
constexpr WeightPairs Weights = MakeWeightPairs();

// The bilinear sample's four channels in the 16-bit lanes of the low half,
// as in a WidePixel. SSE2 weighs all four channels of two neighbours at
// once: each product is at most 255 * 256, so 16-bit lanes hold it, as
// they do in a + (b - a) * w / 256 on a WidePixel.
inline __m128i BilinearLanes(const WidePixel* p, int pitch, uint32_t wx, uint32_t wy)
{
    const __m128i top = _mm_loadu_si128((const __m128i*)p), bottom = _mm_loadu_si128((const __m128i*)(p + pitch));
    const __m128i weights_x = _mm_load_si128((const __m128i*)Weights.lanes[wx]);
    const __m128i t = _mm_mullo_epi16(top, weights_x), b = _mm_mullo_epi16(bottom, weights_x);
    // Each row's two halves summed: the row's sample, top in the low half.
    const __m128i rows = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(t, b), _mm_unpackhi_epi64(t, b)), 8);
    const __m128i w = _mm_mullo_epi16(rows, _mm_load_si128((const __m128i*)Weights.lanes[wy]));
    return _mm_srli_epi16(_mm_add_epi16(w, _mm_unpackhi_epi64(w, w)), 8);
}

// use(i, sample) for each sample of the line, but those that read only
// transparent pixels.
template <typename Use>
inline void ForEachSample(const Picture& picture, const SampleLine& line, Use use)
{
    const int pitch = picture.Pitch();
    const WidePixel* samples = picture.samples.data();
    const uint8_t* clear = picture.clear.data();
    // u and v stepped together in one register: the 32-bit build has too
    // few others to keep them out of memory.
    __m128i uv = _mm_setr_epi32(line.u, line.v, 0, 0);
    const __m128i step = _mm_setr_epi32(line.du, line.dv, 0, 0);
    for (int i = 0; i < line.count; ++i, uv = _mm_add_epi32(uv, step)) {
        const int32_t at_u = _mm_cvtsi128_si32(uv), at_v = _mm_cvtsi128_si32(_mm_shuffle_epi32(uv, 1));
        const size_t at = size_t(at_v >> FixedShift) * pitch + (at_u >> FixedShift);
        if (clear[at])
            continue;
        const __m128i lanes =
            BilinearLanes(&samples[at], pitch, (at_u >> (FixedShift - 8)) & 0xFF, (at_v >> (FixedShift - 8)) & 0xFF);
        use(i, PackedPixel(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes))));
    }
}

}  // namespace

void SampleRow(uint8_t* row, const Picture& picture, const SampleLine& line, uint32_t brightness)
{
    ForEachSample(picture, line, [=](int i, PackedPixel sample) {
        uint8_t* d = row + i * 3;
        if (IsOpaque(sample) && brightness == FullBrightness) {
            d[0] = uint8_t(sample >> 16);  // opaque: nothing of the frame shows
            d[1] = uint8_t(sample >> 8);
            d[2] = uint8_t(sample);
        } else if (sample) {
            Blend(d, sample, brightness);
        }
    });
}

void SampleInto(PackedPixel* out, const Picture& picture, const SampleLine& line)
{
    std::fill_n(out, line.count, 0);
    ForEachSample(picture, line, [=](int i, PackedPixel sample) { out[i] = sample; });
}

WidePixel BilinearSample(const WidePixel* p, int pitch, uint32_t wx, uint32_t wy)
{
    WidePixel out;
    _mm_storel_epi64((__m128i*)&out, BilinearLanes(p, pitch, wx, wy));
    return out;
}
