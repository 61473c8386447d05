// The compositor on small made-up elements, where each pixel's expected
// colour can be worked out: transparency, needle turns, scale, night
// lighting, string texts.
#include <gtest/gtest.h>

#include <deque>
#include <stdio.h>
#include <string.h>

#include "gauge_host/draw/compositor.h"
#include "tests/gauge_host/draw/frame_bounds.h"

namespace {

// Black is also the default fill for Pixels. Under IMAGE_USE_TRANSPARENCY, black pixels are left
// undrawn, so every unset pixel of a test picture shows the panel.
constexpr RgbColour Red = {255, 0, 0}, Green = {0, 255, 0}, White = {255, 255, 255}, Black = {0, 0, 0};

// Packed RGB rows, three bytes a pixel with no padding. For example, (2, 0) in a 3-wide strip
// starts at byte (0 * 3 + 2) * 3 = 6.
struct Pixels {
    int width, height;
    std::vector<uint8_t> rgb;

    Pixels(int w, int h, RgbColour fill = Black) : width(w), height(h), rgb(size_t(w) * h * 3)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, fill);
    }
    void Set(int x, int y, RgbColour c)
    {
        uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
};

// Elements in tree order; each state points at its record.
class Scene {
public:
    // The picture is built with the transparency choice taken from the same flags the record
    // carries, so black is keyed out only when the record asks for it.
    ElementState& Image(uint32_t kind, int x, int y, uint32_t flags, const Pixels& pixels)
    {
        ElementState& state = Add(kind, x, y, flags);
        state.picture = std::make_shared<Picture>(
            MakePicture(pixels.width, pixels.height, pixels.rgb.data(), (flags & IMAGE_USE_TRANSPARENCY) != 0));
        return state;
    }
    // The string record copies the header that Add filled in, so kind, position and image flags
    // match the image path. max_chars is the text's length, and the text is strcpy'd into the
    // state's buffer, so it must fit there with its terminator.
    ElementState& Text(int x, int y, int width, int height, const char* text, uint32_t colour, uint32_t background,
                       uint32_t image_flags, uint32_t format_flags)
    {
        ElementState& state = Add(ELEMENT_TYPE_STRING, x, y, image_flags);
        // This is the record Add has just appended, which is the one the new state points at.
        ElementRecord& r = records_.back();
        r.string.header = r.header;
        r.string.box_width = width;
        r.string.box_height = height;
        r.string.max_chars = uint32_t(strlen(text));
        r.string.text_colour = colour;
        r.string.background_colour = background;
        r.string.format_flags = format_flags;
        strcpy(state.text.data(), text);
        return state;
    }
    // DrawGauge is handed a vector, so the deque's states are copied on every call. The copies
    // keep pointers into records_, so one scene can be drawn again under other views.
    Frame Draw(int width, int height, View view = {}) const
    {
        const std::vector<ElementState> states(states_.begin(), states_.end());
        Frame frame;
        DrawGauge(states, width, height, view, &frame);
        return frame;
    }

private:
    // The record is appended before the state, so the state's record pointer is set to an element
    // that already has its final address.
    ElementState& Add(uint32_t kind, int x, int y, uint32_t flags)
    {
        ElementRecord& r = records_.emplace_back();
        r.header.kind = kind;
        r.header.bitmap = BITMAP_NONE;
        r.header.position = {x, y};
        r.header.image_flags = flags;
        ElementState& state = states_.emplace_back();
        state.record = &r;
        return state;
    }
    std::deque<ElementRecord> records_;  // a deque keeps the states' pointers valid
    std::deque<ElementState> states_;
};

// Formats a colour for failure messages.
std::string Show(RgbColour c)
{
    char text[32];
    snprintf(text, sizeof text, "(%d, %d, %d)", c.r, c.g, c.b);
    return text;
}

// The strip is red, black, green, placed at x 2..4. Its black middle lands at (3, 2); x 1 is left
// of it.
TEST(Compositor, PureBlackIsNotDrawnUnderTheTransparencyFlag)
{
    Pixels strip(3, 1);
    strip.Set(0, 0, Red);
    strip.Set(2, 0, Green);
    for (bool transparent : {true, false}) {
        Scene scene;
        scene.Image(ELEMENT_TYPE_STATIC_IMAGE, 2, 2, transparent ? uint32_t(IMAGE_USE_TRANSPARENCY) : 0u, strip);
        const Frame frame = scene.Draw(8, 8);
        EXPECT_EQ(frame.At(2, 2), Red) << Show(frame.At(2, 2));
        EXPECT_EQ(frame.At(4, 2), Green);
        // With the flag, the black pixel is skipped and the panel shows through. Without it, black
        // is drawn like any colour.
        EXPECT_EQ(frame.At(3, 2), transparent ? PanelColour : Black) << "transparent " << transparent;
        EXPECT_EQ(frame.At(1, 2), PanelColour) << "outside the picture";
    }
}

// An image or needle without a bitmap has nothing to draw, upright or
// turned, at any scale.
TEST(Compositor, ElementsWithoutABitmapDrawNothing)
{
    // Every pairing of kind, angle and scale is tried, eight in all. Each must leave the whole
    // frame at the panel colour.
    for (uint32_t kind : {uint32_t(ELEMENT_TYPE_STATIC_IMAGE), uint32_t(ELEMENT_TYPE_NEEDLE)})
        for (double degrees : {0.0, 30.0})
            for (double scale : {1.0, 2.0}) {
                Scene scene;
                ElementState& element = scene.Image(kind, 2, 2, IMAGE_USE_TRANSPARENCY, Pixels(1, 1));
                element.picture = {};  // as after an install that found no bitmap to load
                element.degrees = degrees;
                const Frame frame = scene.Draw(8, 8, View{scale, Light::Day});
                for (int y = 0; y < frame.height; ++y)
                    for (int x = 0; x < frame.width; ++x)
                        ASSERT_EQ(frame.At(x, y), PanelColour)
                            << "kind " << kind << ", " << degrees << " degrees, scale " << scale << ", at " << x
                            << ", " << y;
            }
}

// A 9 x 9 needle, transparent but for its pivot (4, 4) in white and a red
// tip 4 pixels right of it; placed with the pivot on face pixel (10, 10).
TEST(Compositor, NeedleTurnsClockwiseAboutItsOffset)
{
    Pixels needle(9, 9);
    needle.Set(4, 4, White);
    needle.Set(8, 4, Red);
    // y grows downwards, so a clockwise quarter turn moves the tip from right of the pivot to
    // below it: 90 gives (10, 14). 450 and -270 are the same turn as 90, and -90 puts the tip
    // above, at (10, 6).
    const struct {
        double degrees;
        int tip_x, tip_y;
    } cases[] = {{0, 14, 10}, {90, 10, 14}, {-90, 10, 6}, {180, 6, 10}, {450, 10, 14}, {-270, 10, 14}};
    for (const auto& c : cases) {
        Scene scene;
        ElementState& state = scene.Image(ELEMENT_TYPE_NEEDLE, 10, 10, IMAGE_USE_TRANSPARENCY, needle);
        // Image takes no offset, so it is set afterwards through the state's const pointer. The
        // record itself lives in the scene's non-const deque.
        const_cast<ElementRecord*>(state.record)->header.offset = {4, 4};
        state.degrees = c.degrees;
        const Frame frame = scene.Draw(21, 21);
        EXPECT_EQ(frame.At(c.tip_x, c.tip_y), Red) << "degrees " << c.degrees << ": tip "
                                                    << Show(frame.At(c.tip_x, c.tip_y));
        EXPECT_EQ(frame.At(10, 10), White) << "degrees " << c.degrees << ": pivot";
        // Every pixel that differs from the panel is counted. Exactly two means quarter turns move
        // pixels whole, without spreading them into neighbours.
        int drawn = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                drawn += !(frame.At(x, y) == PanelColour);
        EXPECT_EQ(drawn, 2) << "degrees " << c.degrees << ": only the two pixels";
    }
}

// Between quarter turns the tip lands where the rotation puts it, blurred
// over its neighbours but brightest there.
TEST(Compositor, NeedleAtThirtyDegrees)
{
    // The needle is 21 x 21 with its pivot at (10, 10), on face pixel (20, 20), and a lone red tip
    // 10 pixels to its right at (20, 10).
    Pixels needle(21, 21);
    needle.Set(20, 10, Red);
    Scene scene;
    ElementState& state = scene.Image(ELEMENT_TYPE_NEEDLE, 20, 20, IMAGE_USE_TRANSPARENCY, needle);
    const_cast<ElementRecord*>(state.record)->header.offset = {10, 10};
    state.degrees = 30;
    const Frame frame = scene.Draw(41, 41);
    // The tip's centre: (20.5, 20.5) + 10 * (cos 30, sin 30) = (29.16, 25.5).
    int best_x = -1, best_y = -1, best = -1;
    // The brightest red channel is taken as the tip. The strict > keeps the first pixel in
    // row-major order when two are equal.
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            if (frame.At(x, y).r > best) {
                best = frame.At(x, y).r;
                best_x = x;
                best_y = y;
            }
    // 29.16 lies in pixel 29, and 25.5 is the start of pixel 25 going by the flooring used here.
    EXPECT_EQ(best_x, 29);
    EXPECT_EQ(best_y, 25);
}

TEST(Compositor, ScaleMultipliesTheFrame)
{
    // Columns 0..4 are red and 5..9 are green. The record has no transparency flag, so the whole
    // picture is drawn.
    Pixels halves(10, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            halves.Set(x, y, x < 5 ? Red : Green);
    Scene scene;
    scene.Image(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, 0, halves);
    // At scale 2 each face pixel becomes a 2 x 2 block, so face column x covers frame columns 2x
    // and 2x + 1.
    const Frame twice = scene.Draw(10, 6, {2, Light::Day});
    EXPECT_EQ(twice.width, 20);
    EXPECT_EQ(twice.height, 12);
    EXPECT_EQ(twice.At(4, 6), Red) << "face pixel 2 is frame pixels 4 and 5";
    EXPECT_EQ(twice.At(15, 6), Green) << "face pixel 7 is frame pixels 14 and 15";
    // Scale 0.5 halves both sides: 10 x 6 becomes 5 x 3.
    const Frame half = scene.Draw(10, 6, {0.5, Light::Day});
    EXPECT_EQ(half.width, 5);
    EXPECT_EQ(half.height, 3);
    // FrameSize scales one side: 600 * 2 = 1200 and 600 * 0.1 = 60.
    EXPECT_EQ(FrameSize(600, 2), 1200);
    EXPECT_EQ(FrameSize(600, 0.1), 60);
}

// At night everything but the bright elements is drawn at 90/256.
TEST(Compositor, NightDimsAllButBrightElements)
{
    // Both images are 2 x 2, at x 0..1 and 4..5, leaving a panel gap at x 2..3. Only the first is
    // marked bright.
    const Pixels grey(2, 2, Grey(200));
    Scene scene;
    scene.Image(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, IMAGE_USE_BRIGHT, grey);
    scene.Image(ELEMENT_TYPE_STATIC_IMAGE, 4, 0, 0, grey);
    for (double scale : {1.0, 2.0}) {
        const Frame day = scene.Draw(8, 2, {scale, Light::Day});
        const Frame night = scene.Draw(8, 2, {scale, Light::Night});
        // k is the scale, so the same face points, (1, 1), (5, 1) and the gap at (3, 1), are
        // sampled at both scales.
        const int k = int(scale);
        EXPECT_EQ(day.At(1 * k, 1 * k), Grey(200)) << "scale " << scale;
        EXPECT_EQ(day.At(5 * k, 1 * k), Grey(200)) << "scale " << scale;
        EXPECT_EQ(day.At(3 * k, 1 * k), PanelColour) << "scale " << scale;
        EXPECT_EQ(night.At(1 * k, 1 * k), Grey(200)) << "scale " << scale << ": bright stays at full brightness";
        // 200 * 90 / 256 = 70.3, which rounds down to 70.
        EXPECT_EQ(night.At(5 * k, 1 * k), (RgbColour{70, 70, 70})) << "scale " << scale << ": "
                                                                   << Show(night.At(5 * k, 1 * k));
        EXPECT_EQ(night.At(3 * k, 1 * k), (RgbColour{13, 14, 16})) << "scale " << scale << ": the panel dims too";
    }
}

TEST(Compositor, StringTextInItsColourPlacedByTheFormatFlags)
{
    constexpr uint32_t Colour = 0x00FF8000;  // 0x00BBGGRR
    // Read as 0x00BBGGRR, 0x00FF8000 gives blue 0xFF, green 0x80 and red 0x00, hence the RGB order
    // here.
    constexpr RgbColour Drawn = {0x00, 0x80, 0xFF};
    // The centre of the box is (40, 25).
    const uint32_t centred = TEXT_CENTRE | TEXT_VERTICAL_CENTRE;
    // The box: x 10..70, y 10..40.
    for (uint32_t flags : {centred, 0u}) {
        Scene scene;
        scene.Text(10, 10, 60, 30, "8", Colour, 0, IMAGE_USE_TRANSPARENCY, flags);
        const Frame frame = scene.Draw(80, 50);
        const Bounds b = BoundsOf(frame, Drawn);
        ASSERT_FALSE(b.empty()) << "flags " << flags << ": no pixel in the text's colour";
        // (11, 11) is just inside the box's top-left corner. Centred text leaves it at the panel
        // colour, while unflagged text starts there and covers it.
        EXPECT_EQ(frame.At(11, 11), flags ? PanelColour : Drawn) << "flags " << flags;
        if (flags) {
            // (x0 + x1 + 1) / 2 is the midpoint of an inclusive span. For example, 35..44 gives
            // 40.
            EXPECT_NEAR((b.x0 + b.x1 + 1) / 2.0, 40, 1) << "centred across";
            EXPECT_NEAR((b.y0 + b.y1 + 1) / 2.0, 25, 1) << "centred down";
        } else {
            EXPECT_NEAR(b.x0, 10, 1) << "at the box's left edge";
            EXPECT_NEAR(b.y0, 10, 1) << "at the box's top edge";
        }
    }

    // A background that is not black is drawn over the box; black under
    // the transparency flag is no background.
    Scene filled;
    // Background 0x00000080 has 0x80 in the red byte. The centred "1" does not reach (11, 11), so
    // the background shows there.
    filled.Text(10, 10, 60, 30, "1", Colour, 0x00000080, 0, centred);
    EXPECT_EQ(filled.Draw(80, 50).At(11, 11), (RgbColour{0x80, 0, 0}));
    Scene black;
    // Image flags of 0 drop the transparency flag, so a black background of 0 is painted over the
    // box.
    black.Text(10, 10, 60, 30, "1", Colour, 0, 0, centred);
    EXPECT_EQ(black.Draw(80, 50).At(11, 11), Black) << "black without the transparency flag is drawn";

    // At night a bright string keeps its colour, another dims.
    for (bool bright : {true, false}) {
        Scene night;
        // Exactly one of the two colours must appear. The full colour shows only when the string
        // is bright, and the dimmed one only when it is not.
        night.Text(10, 10, 60, 30, "8", Colour, 0, IMAGE_USE_TRANSPARENCY | (bright ? uint32_t(IMAGE_USE_BRIGHT) : 0u), centred);
        const Frame frame = night.Draw(80, 50, {1, Light::Night});
        EXPECT_EQ(BoundsOf(frame, Drawn).empty(), !bright) << "bright " << bright;
        EXPECT_EQ(BoundsOf(frame, Dimmed(Drawn, NightBrightness)).empty(), bright) << "bright " << bright;
    }
}

}  // namespace
