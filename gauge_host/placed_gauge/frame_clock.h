// frame_clock.h: the host's clock. Frames come at a fixed rate; a held
// mouse button repeats its area's call at a rate of its own, counted in
// those frames.
#pragma once

constexpr int FramesPerSecond = 18;
// A held button: the first call at the press, then after RepeatDelay
// seconds RepeatRate calls a second.
constexpr double RepeatDelay = 0.5;
constexpr double RepeatRate = 10;

// Repeat calls due after the button has been held this long, the press's
// own call not counted.
int RepeatCallsDue(double held_seconds);
