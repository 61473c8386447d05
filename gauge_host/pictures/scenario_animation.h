// scenario_animation.h: a scenario's drawn frames as an animated PNG,
// written to its file as the run goes.
//
// Usage:
//   ScenarioAnimation animation(fps);
//   if (!animation.Open("demo.png", &error)) ...  // before the run: a bad name is refused at once
//   animation.AddFrame(host.frame());     // after each of the scenario's frames
//   if (!animation.Finish(&error)) ...
//   animation.frames(), .width(), .height()
//
// The scenario's frames come FramesPerSecond a second; the animation shows
// what stood at each of its own ticks, `fps` a second, so a slower
// animation drops frames and a faster one shows each for several ticks.
// Identical consecutive pictures become one frame shown the longer. The
// scenario's last picture is always shown, for a tick if it got none.
// It holds three pictures whatever the run's length: the one standing,
// the last one between ticks, and the writer's last.
#pragma once

#include <stdint.h>

#include <string>

#include "common/png/apng_writer.h"
#include "gauge_host/draw/pixels.h"

constexpr int MinAnimationFps = 1, MaxAnimationFps = 100;

class ScenarioAnimation {
public:
    explicit ScenarioAnimation(int fps) : fps_(fps), apng_(fps) {}

    // Creates the file, and its folder.
    bool Open(const std::string& path, std::string* error);
    bool open() const { return apng_.open(); }
    void AddFrame(const Frame& frame);
    // False with a message when nothing was drawn or the file cannot be
    // written.
    bool Finish(std::string* error);

    int frames() const { return apng_.frames(); }
    int width() const { return pending_.width; }
    int height() const { return pending_.height; }

private:
    void Add(const Frame& frame);
    void FlushPending();

    int fps_;
    int64_t scenario_frames_ = 0;
    int64_t ticks_ = 0;  // ticks given out so far
    Frame pending_;  // the picture now standing, not yet written
    int64_t pending_ticks_ = 0;
    Frame unshown_;  // the last picture, when it fell between two ticks
    bool last_unshown_ = false;
    bool adding_ = false;  // a frame is on its way: a run may end meanwhile
    ApngWriter apng_;
};
