/*
 * Measures four costs of one frame of a started gauge at one scale. The constructor runs one host
 * frame at this scale's view and copies the host's element states. It then draws the copied
 * elements with its own Compositor into frame_ at every knob angle, so that later calls find them
 * drawn. NewAngle and NewAngleUncached move the knob in that copy and redraw; Unchanged runs the
 * host itself. Copy moves a buffer the size of frame_'s bytes.
 */
#include "gauge_host/benchmark/frame_costs.h"

#include <stdio.h>
#include <string.h>

namespace {

constexpr double UncachedStep = 1.0 / 1024;  // degrees: no angle drawn twice

}  // namespace

FrameCosts::FrameCosts(PlacedGauge* host, double scale) : host_(*host), view_{scale, Light::Day}
{
    host_.view = view_;
    host_.RunFrame();
    host_.frame();
    elements_ = host_.elements();
    // The search stops at the last element, so with no needle among the elements the last one is
    // the one turned.
    while (knob_ + 1 < elements_.size() && elements_[knob_].record->header.kind != ELEMENT_TYPE_NEEDLE)
        ++knob_;
    // Every angle drawn once, as a scenario has after the knob's first
    // sweep: what a new angle then costs is what the cache leaves.
    for (int step = 0; step < KnobAngles; ++step)
        NewAngle();
    // The source is filled with ones so that Copy always reads initialised bytes, as many as the
    // drawn frame holds.
    copy_from_.assign(frame_.rgb.size(), 1);
    copy_to_.resize(frame_.rgb.size());
}

void FrameCosts::DrawKnobAt(double degrees)
{
    elements_[knob_].degrees = degrees;
    compositor_.Draw(elements_, host_.width(), host_.height(), view_, &frame_);
}

void FrameCosts::NewAngle()
{
    step_ = (step_ + 1) % KnobAngles;
    // The integer step becomes a whole angle: (KnobAngles - 1) / 2 is 100, so step 0 draws -100
    // degrees, step 1 draws -99 and step 200 draws 100.
    DrawKnobAt(step_ - (KnobAngles - 1) / 2);
}

void FrameCosts::NewAngleUncached()
{
    ++step_;
    // The step carries on from where NewAngle left it; after the constructor's 201 calls it is 0
    // again, so the first call here draws 1/1024 degree.
    DrawKnobAt(step_ * UncachedStep);
}

void FrameCosts::Unchanged()
{
    host_.RunFrame();
    host_.frame();
}

void FrameCosts::Copy()
{
    memcpy(copy_to_.data(), copy_from_.data(), copy_from_.size());
}

void PrintFrameCosts(double scale, const FrameTimes& t, double pixels)
{
    printf("scale %g (%.0f pixels): knob at a new angle %.1f us (%.1f x copy floor, %.2f ns per output pixel); "
           "at an angle never drawn %.1f us (%.1f x, %.2f ns); nothing changed %.2f us (%.3f x); copy floor %.1f us\n",
           scale, pixels, t.new_angle, t.new_angle / t.copy, t.new_angle * 1000 / pixels, t.new_angle_uncached,
           t.new_angle_uncached / t.copy, t.new_angle_uncached * 1000 / pixels, t.unchanged, t.unchanged / t.copy,
           t.copy);
}
