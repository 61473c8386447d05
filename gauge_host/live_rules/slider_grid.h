// slider_grid.h: how the live window changes host variables -- the
// grid of its sliders and the steps of their keys. What is typed into the
// set box is read as every number is (common/numbers.h).
#pragma once

#include <stddef.h>

// More would push the window past a screen's height; the rest are set
// through the set box.
constexpr size_t MaxSliders = 12;
constexpr int SliderPositions = 1000;  // a slider spans 0.0 to 1.0 in steps of 0.001
// Up/Down move one 0.01, a change a gauge watching for changes over 0.005
// sees on every press; Page Up/Page Down 0.1.
constexpr int KeyStepPositions = 10;
constexpr int PageStepPositions = 100;

// The nearest slider position, held to the slider's ends.
int SliderPosition(double value);
double SliderValue(int position);
// value moved by that many slider positions, on the slider's grid.
double SteppedValue(double value, int positions);
