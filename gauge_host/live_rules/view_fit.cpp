#include "gauge_host/live_rules/view_fit.h"

#include <algorithm>

#include "gauge_host/draw/compositor.h"

GaugeFit FitGauge(int gauge_width, int gauge_height, int view_width, int view_height)
{
    const double across = double(std::max(view_width, 1)) / gauge_width;
    const double down = double(std::max(view_height, 1)) / gauge_height;
    GaugeFit fit;
    fit.scale = std::min(across, down);
    // The compositor's own rounding, so the fit is the frame it draws.
    fit.width = std::max(FrameSize(gauge_width, fit.scale), 1);
    fit.height = std::max(FrameSize(gauge_height, fit.scale), 1);
    return fit;
}
