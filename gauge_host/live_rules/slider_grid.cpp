/*
 * Maps host variable values onto the sliders' grid of positions and back.
 */
#include "gauge_host/live_rules/slider_grid.h"

#include <math.h>

#include <algorithm>

int SliderPosition(double value)
{
    return int(std::clamp(lround(value * SliderPositions), 0L, long(SliderPositions)));
}

double SliderValue(int position)
{
    return double(position) / SliderPositions;
}

double SteppedValue(double value, int positions)
{
    // Example: 0.4567 stepped by 10 rounds to 457, moves to 467 and gives 0.467; a step past an
    // end stops at that end.
    return SliderValue(std::clamp(SliderPosition(value) + positions, 0, SliderPositions));
}
