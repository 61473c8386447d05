// stage_view.h: the child window that shows the stage's frames -- a gauge,
// or a panel window with its gauges -- and takes the mouse as a panel
// does: presses reach the gauge under the pointer through its module's
// mouse areas (the host decides which buttons an area takes, and repeats a
// held one); the area's cursor, the gauge's tooltip.
//
// Usage:
//   StageView view;
//   view.Create(parent, &live_stage, &recorder);  // recorder may be null
//   view.Place(x, y, width, height);  // refits the stage to the area
//   view.Present();                    // each frame: the stage's last frame on screen
//   view.Redraw();                     // after a reload: a new stage to show
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "gauge_host/live_stage/live_stage.h"
#include "gauge_host/live_rules/view_fit.h"
#include "gauge_host/scenario/session_recorder.h"
#include "gauge_host/live_window/window_procedure.h"

class StageView {
public:
    bool Create(HWND parent, LiveStage* live, SessionRecorder* recorder);
    void Place(int x, int y, int width, int height);
    void Present();
    void Redraw() { shown_version_ = NotShown; }
    // Where the pointer is on the stage and what lies there, for a status line.
    std::string PointerText();

private:
    friend LRESULT CALLBACK WindowProcedure<StageView>(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    void Refit();
    void Paint();
    void PointerAt(int x, int y);
    void SetAreaCursor();
    void Press(MouseButton button);
    void ShowTooltip(const std::string& text);

    static constexpr uint64_t NotShown = UINT64_MAX;

    HWND hwnd_ = nullptr;
    HWND tooltip_ = nullptr;
    LiveStage* live_ = nullptr;
    SessionRecorder* recorder_ = nullptr;
    GaugeFit fit_;
    int frame_width_ = 0, frame_height_ = 0;
    uint64_t shown_version_ = NotShown;  // the stage frame pixels_ holds
    View shown_view_;
    std::vector<uint32_t> pixels_;  // the frame as a top-down 32-bit DIB
    bool pointer_inside_ = false;  // over the drawn stage
    FacePoint point_;  // the stage's own pixel under the pointer
    Hit hit_;
    std::string tooltip_text_;
};
