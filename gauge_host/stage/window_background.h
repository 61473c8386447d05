// window_background.h: what a panel window shows behind its gauges -- its
// bitmap file (file=) stretched over the window, or its colour
// (background_color=).
//
// Usage:
//   WindowBackground background;
//   if (!background.Load(window, &error)) ...  // after ResolvePanel found the file
//   background.Draw(window_width, window_height, view, &frame);
#pragma once

#include <stddef.h>

#include <string>

#include "gauge_host/draw/element_state.h"
#include "gauge_host/panel/panel_config.h"
#include "gauge_host/records/dib_reader.h"

class WindowBackground {
public:
    // The window's bitmap read, where it has one (its file_path); false with
    // one line naming the file when it is no bitmap this host reads.
    bool Load(const PanelWindow& window, std::string* error);
    // frame becomes the window, of width x height pixels, at the view's
    // scale. The bitmap is stretched
    // as a plain stretch does, each pixel taking the bitmap pixel under its
    // centre; at night it is dimmed as the panel behind a gauge is.
    void Draw(int width, int height, const View& view, Frame* frame) const;

private:
    RgbColour colour_;
    Dib bitmap_;  // without pixels where the window has no bitmap
};
