// placeholder_mark.h: the mark of a placement the host cannot run (its
// module missing, an XML gauge, a module refused at load), so a builder
// sees where it stands: its box darkened, outlined and crossed in a colour
// no gauge face uses, labelled MODULE!GAUGE where the label fits.
#pragma once

#include <string>

#include "gauge_host/draw/compositor.h"
#include "gauge_host/draw/pixels.h"

constexpr RgbColour PlaceholderColour{255, 0, 200};

// box in frame pixels, clipped to the frame however large; the label's
// letters are scale pixels a dot (at least one), in capitals.
void DrawPlaceholder(Frame* frame, const PixelRect& box, const std::string& label, double scale);
