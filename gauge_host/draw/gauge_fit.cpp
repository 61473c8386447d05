#include "gauge_host/draw/gauge_fit.h"

#include <math.h>

#include <algorithm>

bool FacePixelAt(const GaugeFit& fit, int gauge_width, int gauge_height, int x, int y, int* face_x, int* face_y)
{
    if (x < 0 || y < 0 || x >= fit.width || y >= fit.height)
        return false;
    // Rounding may leave the last view pixel's centre a hair past the face.
    *face_x = std::min(int(floor((x + 0.5) / fit.scale)), gauge_width - 1);
    *face_y = std::min(int(floor((y + 0.5) / fit.scale)), gauge_height - 1);
    return true;
}
