/*
 * Composes a gauge's elements into frames in element order. DrawGauge draws everything afresh.
 * Compositor::Draw keeps the panel and the leading static images drawn in a background frame,
 * redrawn only when the view, size or those pictures change, and sends the remaining elements
 * through DrawKept. DrawInto sends every element through DrawKept, over a copy of the window's
 * pixels. DrawKept reuses sampled layers from PlacedPicture, kept by element index, scale and
 * angle under one byte bound for all elements.
 */
#include "gauge_host/draw/compositor.h"

#include <math.h>
#include <string.h>

#include <algorithm>

#include "common/numbers.h"
#include "gauge_host/draw/boxes.h"
#include "gauge_host/draw/seven_segment.h"

namespace {

// Placed pictures kept, all elements together: every one of the TIY
// knob's 201 angles at scale 1 (about 85 MB), some 80 at scale 2, well
// inside a 32-bit process. Past it, new angles are drawn straight into
// the frame.
constexpr size_t PlacedPictureBytes = size_t(128) << 20;

void DrawString(Frame* frame, const ElementState& element, const View& view, uint32_t brightness)
{
    const ELEMENT_STRING& s = element.record->string;
    const double k = view.scale;
    // The record's box is scaled to frame pixels; background and text both take the element's
    // brightness.
    const FrameBox box = {s.header.position.x * k, s.header.position.y * k, (s.header.position.x + s.box_width) * k,
                     (s.header.position.y + s.box_height) * k};
    // A black background under the transparency flag is no background.
    if (!(s.header.image_flags & IMAGE_USE_TRANSPARENCY && s.background_colour == 0))
        FillBox(frame, box, Dimmed(RgbFromRecordColour(s.background_colour), brightness));
    DrawSevenSegmentText(frame, box, element.text.data(), int(s.max_chars),
                         Dimmed(RgbFromRecordColour(s.text_colour), brightness), s.format_flags);
}

uint32_t Brightness(const ElementState& element, const View& view)
{
    return element.record->header.image_flags & IMAGE_USE_BRIGHT ? FullBrightness : LightBrightness(view);
}

Placement PlacementOf(const ElementState& element, const View& view)
{
    const ELEMENT_HEADER& h = element.record->header;
    Placement at;
    at.scale = view.scale;
    at.x = h.position.x;
    at.y = h.position.y;
    // Only needles turn; a static image sits at its position. Example: a needle at position (100,
    // 50) with offset (10, 40) gets x, y = 100.5, 50.5 and pivot 10.5, 40.5.
    if (h.kind == ELEMENT_TYPE_NEEDLE) {
        // Turned about the centre of the offset pixel, which lands on the
        // centre of the position pixel.
        at.x += 0.5;
        at.y += 0.5;
        at.pivot_x = h.offset.x + 0.5;
        at.pivot_y = h.offset.y + 0.5;
        at.degrees = element.degrees;
    }
    return at;
}

void DrawElement(Frame* frame, const ElementState& element, const View& view)
{
    // Kinds other than these three draw nothing, and a picture element without a picture is
    // skipped.
    switch (element.record->header.kind) {
    case ELEMENT_TYPE_STATIC_IMAGE:
    case ELEMENT_TYPE_NEEDLE:
        if (element.picture)
            DrawPicture(frame, *element.picture, PlacementOf(element, view), Brightness(element, view));
        break;
    case ELEMENT_TYPE_STRING:
        DrawString(frame, element, view, Brightness(element, view));
        break;
    }
}

void StartFrame(Frame* frame, int gauge_width, int gauge_height, const View& view)
{
    frame->Resize(FrameSize(gauge_width, view.scale), FrameSize(gauge_height, view.scale));
    frame->Fill(Dimmed(PanelColour, LightBrightness(view)));
}

}  // namespace

int FrameSize(int gauge_size, double scale)
{
    // Rounds to the nearest pixel: 101 at scale 1.5 is 151.5, so 152.
    return int(lround(gauge_size * scale));
}

std::string TooLargeToDraw(int width, int height, double scale)
{
    const int drawn_width = FrameSize(width, scale), drawn_height = FrameSize(height, scale);
    // The pixel count is compared with MaxFrameSide squared in 64 bits, so the product cannot
    // overflow.
    if (int64_t(drawn_width) * drawn_height <= int64_t(MaxFrameSide) * MaxFrameSide)
        return "";
    return "at scale " + ShortNumber(scale) + " would be " + std::to_string(drawn_width) + " x " +
           std::to_string(drawn_height) + " pixels, more than the " + std::to_string(MaxFrameSide) + " x " +
           std::to_string(MaxFrameSide) + " gauge-host draws";
}

uint32_t LightBrightness(const View& view)
{
    return view.light == Light::Night ? NightBrightness : FullBrightness;
}

void DrawGauge(const std::vector<ElementState>& elements, int gauge_width, int gauge_height, const View& view,
               Frame* frame)
{
    StartFrame(frame, gauge_width, gauge_height, view);
    for (const ElementState& element : elements)
        DrawElement(frame, element, view);
}

void Compositor::Draw(const std::vector<ElementState>& elements, int gauge_width, int gauge_height, const View& view,
                      Frame* frame)
{
    size_t statics = 0;
    // Only the run of static images at the front joins the background; a static image after any
    // other kind is drawn each frame.
    while (statics < elements.size() && elements[statics].record->header.kind == ELEMENT_TYPE_STATIC_IMAGE)
        ++statics;
    Background& b = background_;
    auto same_picture = [](const std::shared_ptr<const Picture>& kept, const ElementState& element) {
        return kept == element.picture;
    };
    // Pictures are compared by pointer, not pixels, and std::equal over two ranges also requires
    // the same count, so adding or removing a leading static image redraws the background.
    if (!(b.view == view && b.width == gauge_width && b.height == gauge_height &&
          std::equal(b.pictures.begin(), b.pictures.end(), elements.begin(), elements.begin() + statics,
                     same_picture))) {
        b = {view, gauge_width, gauge_height, {}, {}};
        for (size_t i = 0; i < statics; ++i)
            b.pictures.push_back(elements[i].picture);
        StartFrame(&b.frame, gauge_width, gauge_height, view);
        for (size_t i = 0; i < statics; ++i)
            DrawElement(&b.frame, elements[i], view);
    }
    *frame = b.frame;

    // An element's index keys its layer cache; if indices shift, the pictures no longer match and
    // those caches restart.
    for (size_t i = statics; i < elements.size(); ++i)
        DrawKept(i, elements[i], view, frame);
}

// The window's pixels beneath the box are copied out, the gauge drawn over
// them at its own frame's size, and the box copied back: the brushes draw
// as for a gauge alone, and the pixels past the box are drawn and dropped.
void Compositor::DrawInto(const std::vector<ElementState>& elements, int gauge_width, int gauge_height,
                          const View& view, const PixelRect& box, Frame* window)
{
    Frame& gauge = gauge_frame_;
    gauge.Resize(FrameSize(gauge_width, view.scale), FrameSize(gauge_height, view.scale));
    const int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
    // Clipped to the box, the gauge frame and the window. Example: box at x = -10, 100 wide, gauge
    // 80 wide, window 500: x0 = 0, x1 = 70, and window columns 0..69 land in gauge columns 10..79.
    const int x1 = std::min({box.x + box.width, box.x + gauge.width, window->width});
    const int y1 = std::min({box.y + box.height, box.y + gauge.height, window->height});
    if (x0 >= x1 || y0 >= y1)
        return;
    const size_t row_bytes = size_t(x1 - x0) * 3;
    for (int y = y0; y < y1; ++y)
        memcpy(gauge.Row(y - box.y) + (x0 - box.x) * 3, window->Row(y) + x0 * 3, row_bytes);
    // There is no kept background here: every element, the face included, goes through DrawKept.
    for (size_t i = 0; i < elements.size(); ++i)
        DrawKept(i, elements[i], view, &gauge);
    for (int y = y0; y < y1; ++y)
        memcpy(window->Row(y) + x0 * 3, gauge.Row(y - box.y) + (x0 - box.x) * 3, row_bytes);
}

void Compositor::DrawKept(size_t index, const ElementState& element, const View& view, Frame* frame)
{
    const uint32_t kind = element.record->header.kind;
    const Layer* kept = nullptr;
    // Strings are never cached; a picture element is drawn directly when PlacedPicture returns
    // null.
    if ((kind == ELEMENT_TYPE_STATIC_IMAGE || kind == ELEMENT_TYPE_NEEDLE) && element.picture)
        kept = PlacedPicture(index, element, PlacementOf(element, view), frame->width, frame->height);
    if (kept)
        DrawLayer(frame, *kept, Brightness(element, view));
    else
        DrawElement(frame, element, view);
}

const Layer* Compositor::PlacedPicture(size_t index, const ElementState& element, const Placement& at,
                                       int frame_width, int frame_height)
{
    PlacedPictures& cache = placed_[index];
    // A new picture or scale drops this element's layers and returns their bytes to the shared
    // total; a change of light does not, since brightness is applied when a layer is drawn.
    if (cache.picture != element.picture || cache.scale != at.scale) {
        cached_bytes_ -= cache.bytes;
        cache = {};
        cache.picture = element.picture;
        cache.scale = at.scale;
    }
    // Angles match exactly as doubles, so each distinct angle gets its own layer.
    auto found = cache.by_degrees.find(at.degrees);
    if (found != cache.by_degrees.end())
        return &found->second;
    if (cache.full)
        return nullptr;  // drawn straight into the frame, the cheapest way once
    Layer layer;
    sampler_.Sample(*element.picture, at, frame_width, frame_height, &layer);
    // The layer is sampled before the bound is checked; one that does not fit is dropped and marks
    // the element full, so it keeps no further angles until its picture or scale changes.
    if (cached_bytes_ + layer.Bytes() > PlacedPictureBytes) {
        cache.full = true;
        return nullptr;
    }
    cache.bytes += layer.Bytes();
    cached_bytes_ += layer.Bytes();
    return &(cache.by_degrees[at.degrees] = std::move(layer));
}
