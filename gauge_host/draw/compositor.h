// compositor.h: draws a gauge's elements, in tree order, into a frame.
//
// Usage:
//   Compositor compositor;  // kept from frame to frame
//   compositor.Draw(elements, gauge_width, gauge_height, view, &frame);
//
// The frame is resized to the gauge at the view's scale and starts as the
// panel behind the gauge. Static images are placed at their position;
// needles turn about their offset, placed on their position, clockwise by
// their angle, bilinear filtered; string elements draw their text in the
// seven-segment face, in their colour. With the transparency flag, pure
// black is not drawn. At night everything but the bright elements is
// dimmed.
//
// Static images never change, so the Compositor keeps the panel with the
// leading static images (the face) drawn at the last view, and each frame
// starts as a copy of it; and it keeps each needle's turned picture for
// the angles it has drawn, up to a bound for all needles. DrawGauge draws
// everything afresh: the same pixels, at the full cost.
//
// A gauge placed on a panel window is drawn into the window (DrawInto),
// over what lies beneath it. There every picture element -- the face too --
// is drawn from its kept samples, so one Compositor serves all the
// placements of a gauge at one size, and draws what they share once.
//
// The draw room, gauge_host/draw/, holds pixels and what draws them: this
// compositor and its brushes, the seven-segment face, the mouse-area
// overlay, the face pixel under a point of a drawn gauge.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "gauge_host/draw/layer.h"
#include "gauge_host/draw/element_state.h"

constexpr RgbColour PanelColour = {38, 42, 48};
constexpr uint32_t NightBrightness = 90;  // of FullBrightness

int FrameSize(int gauge_size, double scale);

// Frames are held whole, so their size is bounded: a larger one is
// refused, not left to run the 32-bit host out of memory. "" when a
// picture of width x height is drawn at the scale; else, after the
// picture's name: "at scale 8 would be 65536 x 65536 pixels, more than ...".
constexpr int MaxFrameSide = 8192;
std::string TooLargeToDraw(int width, int height, double scale);

// The brightness of what is not lit: full by day, NightBrightness at night.
uint32_t LightBrightness(const View& view);

// A rectangle of a frame, in its pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Holds(int px, int py) const { return px >= x && py >= y && px - x < width && py - y < height; }
};

void DrawGauge(const std::vector<ElementState>& elements, int gauge_width, int gauge_height, const View& view,
               Frame* frame);

class Compositor {
public:
    void Draw(const std::vector<ElementState>& elements, int gauge_width, int gauge_height, const View& view,
              Frame* frame);
    // The gauge's frame drawn onto window with its corner at box's, clipped
    // to box and the window; its transparent pixels leave what was there.
    void DrawInto(const std::vector<ElementState>& elements, int gauge_width, int gauge_height, const View& view,
                  const PixelRect& box, Frame* window);

private:
    // The panel and the leading static images, as drawn for view.
    struct Background {
        View view;
        int width = 0, height = 0;
        std::vector<std::shared_ptr<const Picture>> pictures;
        Frame frame;
    } background_;

    // One element's picture placed at each angle it has had, at one scale.
    struct PlacedPictures {
        std::shared_ptr<const Picture> picture;
        double scale = 0;
        std::map<double, Layer> by_degrees;
        size_t bytes = 0;
        bool full = false;  // an angle did not fit under the bound
    };
    std::map<size_t, PlacedPictures> placed_;  // by element index
    size_t cached_bytes_ = 0;                  // of all elements
    LayerSampler sampler_;
    Frame gauge_frame_;  // DrawInto's: the window beneath the gauge, then the gauge over it

    // The element's picture placed for its angle, or null when the bound is
    // reached and the angle is new: then it is drawn as DrawGauge draws it.
    const Layer* PlacedPicture(size_t index, const ElementState& element, const Placement& at, int frame_width,
                               int frame_height);
    void DrawKept(size_t index, const ElementState& element, const View& view, Frame* frame);
};
