// view_fit.h: where the live window draws a gauge in its view.
//
// The gauge is drawn as large as the view allows with its aspect kept,
// from the view's top-left corner, so resizing never moves the face pixel
// under the gauge's corner and a click maps back by the scale alone
// (FacePixelAt, draw/gauge_fit.h).
#pragma once

#include "gauge_host/draw/gauge_fit.h"

// gauge: the face's size in face pixels; view: the area to fill. A view too
// small for a pixel still draws one.
GaugeFit FitGauge(int gauge_width, int gauge_height, int view_width, int view_height);
