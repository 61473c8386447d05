// live_window.h: gauge-host show's main window -- the gauge, or the
// panel window with its gauges, on the left, drawn at the window's size;
// on the right the side bar: a line for reloads and errors, a slider for
// each variable the gauges' records name, the list of them and a box to
// set any variable by number, the day/night switch and the live key event
// log.
//
// Usage:
//   LiveWindow window(&live_stage, &event_log, &recorder);  // recorder may be null
//   if (!window.Create(size)) ...
//   while (GetMessageA(&msg, nullptr, 0, 0) > 0)
//       if (!window.HandleMessage(&msg)) { TranslateMessage(&msg); DispatchMessageA(&msg); }
//
// Frames run on a timer at the host's rate, paced by the performance
// counter (live_rules/frame_pacing.h); the controls go where
// live_rules/window_layout.h puts them.
//
// The live-window room, gauge_host/live_window/, holds the live window (Win32, GDI): this
// window, the view of the stage, the side bar's sliders, variable list and
// event log.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>

#include "gauge_host/live_stage/live_stage.h"
#include "gauge_host/live_rules/frame_pacing.h"
#include "gauge_host/live_window/event_log.h"
#include "gauge_host/live_window/stage_view.h"
#include "gauge_host/live_window/variable_list.h"
#include "gauge_host/live_window/variable_sliders.h"
#include "gauge_host/live_window/window_procedure.h"

class LiveWindow {
public:
    LiveWindow(LiveStage* live, EventLog* log, SessionRecorder* recorder)
        : live_(live), log_(log), recorder_(recorder)
    {
    }
    ~LiveWindow();
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    // view_width: the gauge's (or panel window's) width on screen, 0 for its own size.
    bool Create(int view_width);
    // The window's keys and dialog navigation; true when the message was used.
    bool HandleMessage(MSG* message);
    HWND hwnd() const { return hwnd_; }

private:
    friend LRESULT CALLBACK WindowProcedure<LiveWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
    bool Command(WORD id, WORD code);
    void CreateControls();
    HWND AddControl(const char* type, const char* text, DWORD style, int id);
    void Layout(int width, int height);
    int SideBarHeight() const;
    SIZE WindowSize(int client_width, int client_height) const;
    void ResizeClient(int width, int height);
    void FitSideBar();
    void Tick();
    void ReloadIfChanged();
    void Reloaded();
    void WatchEvents();
    void ShowStall();  // a call into a module hung: say which
    void SetVariable(uint32_t number, double value);
    void SetFromBox();
    void ShowVariables();
    void ShowMessage(const std::string& text, bool error);
    void SetText(int id, const std::string& text);

    LiveStage* live_;
    EventLog* log_;
    SessionRecorder* recorder_;
    StageView view_;
    VariableSliders sliders_;
    VariableList variables_;
    FramePacer pacer_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr, fixed_font_ = nullptr;
    bool message_is_error_ = false;
    std::string pointer_text_;
};
