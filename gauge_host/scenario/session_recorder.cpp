#include "gauge_host/scenario/session_recorder.h"

#include <math.h>

#include <algorithm>

#include "common/text_format.h"
#include "gauge_host/placed_gauge/gauge_readings.h"
#include "gauge_host/scenario/scenario_commands.h"

namespace {

using C = ScenarioCommand;

// The command's line, as its row writes it.
void Add(C::Arguments arguments, std::string* lines, PlacementName in = {})
{
    *lines += ScenarioLine({0, std::move(arguments), std::move(in)}) + "\n";
}

}  // namespace

void SessionRecorder::Sent(const Stage&, const PlacedKeyEvent& sent)
{
    Add(C::ExpectEvent{sent.event.event, sent.event.value}, &expected_events_);
}

void SessionRecorder::RunFramesTo(int64_t frame)
{
    while (written_frames_ < frame) {
        const int64_t count = std::min<int64_t>(frame - written_frames_, MaxFrameCount);
        Add(C::RunFrames{int(count)}, &lines_);
        written_frames_ += count;
    }
}

void SessionRecorder::Press(int64_t frame, int x, int y, MouseButton button)
{
    if (pressed_)
        Release(frame);
    RunFramesTo(frame);
    pressed_ = true;
    press_frame_ = frame;
    press_x_ = x;
    press_y_ = y;
    press_button_ = button;
}

void SessionRecorder::Release(int64_t frame)
{
    if (!pressed_)
        return;
    pressed_ = false;
    const int64_t held = frame - press_frame_;
    const FacePoint at{press_x_, press_y_};
    if (held == 0 || press_button_ == MouseButton::Right) {
        // A scenario holds the left button only; the right one acts at the
        // press, so its click and the frames after it do the same.
        Add(C::Click{at, press_button_}, &lines_);
        written_frames_ = std::max(written_frames_, press_frame_) + 1;
    } else {
        // Seconds to the microsecond round back to the very frame count; a
        // scenario holds an hour at most.
        const int64_t frames = std::min<int64_t>(held, int64_t(MaxHoldSeconds * FramesPerSecond));
        Add(C::Hold{at, round(double(frames) / FramesPerSecond * 1e6) / 1e6}, &lines_);
        written_frames_ = std::max(written_frames_, press_frame_) + frames;
    }
    lines_ += during_press_;
    during_press_.clear();
}

void SessionRecorder::SetVariable(int64_t frame, uint32_t number, double value)
{
    if (pressed_) {
        // A scenario cannot change a variable inside a hold: the change
        // follows it, and says when it really came.
        during_press_ += Format("# set %lld frames into the hold above\n", (long long)(frame - press_frame_));
        Add(C::SetVariable{number, value}, &during_press_);
        return;
    }
    RunFramesTo(frame);
    Add(C::SetVariable{number, value}, &lines_);
}

std::string SessionRecorder::Finish(const Stage& stage, const std::string& header)
{
    Release(stage.frames());
    RunFramesTo(stage.frames());
    std::string expectations = "\n# as the session ended\n" + expected_events_;
    Add(C::ExpectNoEvent{}, &expectations);
    // In a panel window each gauge is named: a line that names none reads
    // the only one.
    for (size_t i = 0; i < stage.placements(); ++i) {
        const PlacedGauge& gauge = stage.gauge(i);
        PlacementName in;
        in.key = stage.key(i);
        for (bool right : {false, true})
            if (const ElementState* readout = FindReadout(gauge, right))
                Add(C::ExpectReadout{right ? "right" : "left", gauge.Text(*readout)}, &expectations, in);
        if (const ElementState* knob = FindKnob(gauge))
            Add(C::ExpectKnob{knob->value}, &expectations, in);
    }
    return header + lines_ + expectations;
}
