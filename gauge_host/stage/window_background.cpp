/*
 * Paints a panel window's backdrop. Load keeps the window's colour and reads its bitmap file if it
 * names one; Draw sizes the frame at the view's scale and fills it with the dimmed colour, or with
 * the bitmap stretched nearest-pixel and dimmed row by row.
 */
#include "gauge_host/stage/window_background.h"

#include <algorithm>
#include <vector>

#include "gauge_host/panel/background_bitmap.h"
#include "gauge_host/draw/compositor.h"

namespace {

// The source pixel under the centre of pixel i of `to`, stretched from `from`.
int Nearest(int i, int to, int from)
{
    // Stretching 600 source pixels over 1200, pixel 3 samples 3.5 * 600 / 1200 = 1.75, so source
    // 1; the min holds the result below from.
    return std::min(int((i + 0.5) * from / to), from - 1);
}

}  // namespace

bool WindowBackground::Load(const PanelWindow& window, std::string* error)
{
    colour_ = window.background;
    // Cleared so that a window without a file draws its colour, since Draw tests for pixels.
    bitmap_ = {};
    if (window.file_path.empty())
        return true;
    return ReadBackgroundBitmap(window.file_path, &bitmap_, error);
}

void WindowBackground::Draw(int width, int height, const View& view, Frame* frame) const
{
    frame->Resize(FrameSize(width, view.scale), FrameSize(height, view.scale));
    const uint32_t brightness = LightBrightness(view);
    if (bitmap_.rgb.empty()) {
        frame->Fill(Dimmed(colour_, brightness));
        return;
    }
    std::vector<uint8_t> row(size_t(frame->Stride()));
    for (int y = 0; y < frame->height; ++y) {
        const uint8_t* source = &bitmap_.rgb[size_t(Nearest(y, frame->height, bitmap_.height)) * bitmap_.width * 3];
        for (int x = 0; x < frame->width; ++x)
            std::copy_n(source + Nearest(x, frame->width, bitmap_.width) * 3, 3, &row[size_t(x) * 3]);
        CopyDimmed(frame->Row(y), row.data(), row.size(), brightness);
    }
}
