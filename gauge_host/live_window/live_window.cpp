/*
 * Builds and drives the live window: the gauge view on the left, and a side bar with the message
 * line, sliders, the variable list and its set box, the night lighting box and the key event log.
 * A frame timer calls Tick, which runs as many stage frames as the pacer owes, presents the view,
 * lists new events and, when a poll is due, asks LiveStage to reload. A reload yields a different
 * Stage, so Reloaded hooks the log and recorder to it again, rebuilds the sliders and refits the
 * side bar. HandleMessage takes arrow and page keys for the sliders before leaving the rest to
 * dialog navigation.
 */
#include "gauge_host/live_window/live_window.h"

#include <stdio.h>

#include <algorithm>

#include "common/messages.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "gauge_host/command_line/command_line.h"
#include "gauge_host/live_rules/slider_grid.h"
#include "gauge_host/live_rules/window_layout.h"

namespace {

const char ClassName[] = "GaugeHostShow";

// WM_TIMER checks this id, so any other timer falls through to the default handling.
constexpr UINT_PTR FrameTimer = 1;

const COLORREF ErrorColour = RGB(176, 0, 0);

std::string TimeOfDay()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[16];
    // wHour runs 0 to 23, giving for example 09:05:30; it stamps reload messages and the log's
    // separator.
    snprintf(text, sizeof text, "%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
    return text;
}

// The performance counter, which paces the frames.
int64_t CounterNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

int64_t CounterRate()
{
    LARGE_INTEGER rate;
    QueryPerformanceFrequency(&rate);
    return rate.QuadPart;
}

// In a focused edit box the arrow and page keys stay text cursor keys instead of stepping a
// slider.
bool IsEditBox(HWND window)
{
    char type[16];
    return window && GetClassNameA(window, type, sizeof type) && lstrcmpiA(type, "Edit") == 0;
}

}  // namespace

LiveWindow::~LiveWindow()
{
    // DestroyWindow sends WM_DESTROY, which clears hwnd_ and posts the quit message.
    if (hwnd_)
        DestroyWindow(hwnd_);
    if (fixed_font_)
        DeleteObject(fixed_font_);
}

bool LiveWindow::Create(int view_width)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA type = {};
    type.lpfnWndProc = WindowProcedure<LiveWindow>;
    type.hInstance = instance;
    type.lpszClassName = ClassName;
    type.hCursor = LoadCursor(nullptr, IDC_ARROW);
    type.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    type.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    RegisterClassA(&type);

    Stage& stage = live_->stage();
    // A width of zero or less shows the stage at its own width.
    if (view_width <= 0)
        view_width = stage.width();
    // The height is what FitGauge gives at that width with the height left all but unbounded, so
    // only the width limits the fit.
    const int view_height = FitGauge(stage.width(), stage.height(), view_width, INT_MAX / 2).height;
    const std::string file = Utf8Of(PathFromUtf8(live_->path()).filename());
    const std::string title = file + ", " + live_->name() + " - gauge-host show";
    hwnd_ = CreateWindowExA(0, ClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, view_width + SideBarWidth, view_height, nullptr, nullptr, instance, this);
    if (!hwnd_)
        return false;
    CreateControls();
    // The side bar's height follows the number of sliders, known only now.
    ResizeClient(view_width + SideBarWidth, std::max(view_height, SideBarHeight()));
    SetText(IdTitle, file + ", " + live_->name());
    ShowMessage(!live_->stage().gauge_alone() ? "Click a gauge; hold to repeat. The panel reloads when " + file +
                                     ", its background or a module it places changes."
                               : "Click the gauge; hold to repeat. The gauge reloads when " + file + " changes.",
                false);
    ShowVariables();
    RECT client;
    GetClientRect(hwnd_, &client);
    // Laid out here as well, because a resize that leaves the size as it was sends no WM_SIZE.
    Layout(client.right, client.bottom);
    ShowWindow(hwnd_, SW_SHOW);
    // The pacer starts just before the timer, so the time spent building the window is not owed as
    // frames.
    pacer_.Restart(CounterNow(), CounterRate());
    SetTimer(hwnd_, FrameTimer, TickMilliseconds, nullptr);
    return true;
}

HWND LiveWindow::AddControl(const char* type, const char* text, DWORD style, int id)
{
    HWND control = CreateWindowExA(0, type, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd_,
                                   HMENU(INT_PTR(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(control, WM_SETFONT, WPARAM(font_), FALSE);
    return control;
}

void LiveWindow::CreateControls()
{
    // The stock font is shared and never deleted; only fixed_font_ is created here and freed in
    // the destructor.
    font_ = HFONT(GetStockObject(DEFAULT_GUI_FONT));
    fixed_font_ = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    view_.Create(hwnd_, live_, recorder_);
    AddControl("STATIC", "", SS_LEFT, IdTitle);
    AddControl("STATIC", "", SS_LEFT, IdMessage);
    AddControl("STATIC", "", SS_LEFT | SS_ENDELLIPSIS, IdPointer);
    sliders_.Create(hwnd_, font_, GetDlgItem(hwnd_, IdPointer), VariablesNamed(live_->stage()));
    variables_.Attach(hwnd_);
    AddControl("STATIC",
               !live_->stage().gauge_alone() ? "Variables the gauges read (click one to set it):"
                              : "Variables the gauge reads (click one to set it):",
               SS_LEFT, IdVariablesLabel);
    AddControl("LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, IdVariables);
    AddControl("STATIC", "Set variable", SS_LEFT | SS_CENTERIMAGE, IdSetLabel);
    AddControl("EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, IdNumber);
    AddControl("STATIC", "to", SS_CENTER | SS_CENTERIMAGE, IdEquals);
    AddControl("EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, IdValue);
    AddControl("BUTTON", "&Set", WS_TABSTOP | BS_PUSHBUTTON, IdSet);
    AddControl("BUTTON", "&Night lighting", WS_TABSTOP | BS_AUTOCHECKBOX, IdNight);
    // The box starts from the stage's current view light.
    CheckDlgButton(hwnd_, IdNight, live_->stage().view().light == Light::Night ? BST_CHECKED : BST_UNCHECKED);
    AddControl("STATIC", live_->stage().gauge_alone() ? "Key events the gauge sent:" : "Key events the gauges sent:", SS_LEFT,
               IdLogLabel);
    SendMessageA(AddControl("STATIC", EventLogHeading(live_->stage()).c_str(), SS_LEFT, IdLogHeading), WM_SETFONT,
                 WPARAM(fixed_font_), FALSE);
    log_->Create(hwnd_, IdLog, fixed_font_);
    // The log's list must exist before the stage can report events to it.
    WatchEvents();
}

// The log and the recorder watch the stage; a reloaded stage is a new one.
void LiveWindow::WatchEvents()
{
    live_->stage().Watch(log_);
    if (recorder_)
        live_->stage().Watch(recorder_);
}

int LiveWindow::SideBarHeight() const
{
    // Laid out at zero size, the least height depends only on the sliders' height.
    return LayOutWindow(0, 0, sliders_.Height()).least_height;
}

SIZE LiveWindow::WindowSize(int client_width, int client_height) const
{
    RECT frame = {0, 0, client_width, client_height};
    // The outer window size is the client size plus the frame of the window's current style, with
    // no menu.
    AdjustWindowRect(&frame, GetWindowLongA(hwnd_, GWL_STYLE), FALSE);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void LiveWindow::ResizeClient(int width, int height)
{
    const SIZE size = WindowSize(width, height);
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// After a reload that named other variables: the window grows if the
// side bar no longer fits, and is laid out again.
void LiveWindow::FitSideBar()
{
    RECT client;
    GetClientRect(hwnd_, &client);
    // The window only grows here; a taller client is kept and just laid out again.
    if (client.bottom < SideBarHeight())
        ResizeClient(client.right, SideBarHeight());
    else
        Layout(client.right, client.bottom);
}

void LiveWindow::Layout(int width, int height)
{
    const WindowLayout layout = LayOutWindow(width, height, sliders_.Height());
    view_.Place(0, 0, layout.gauge_width, height);
    // Each control is moved without repainting, so the single redraw below paints them all.
    for (const ControlPlace& c : layout.controls)
        MoveWindow(GetDlgItem(hwnd_, c.id), c.box.x, c.box.y, c.box.width, c.box.height, FALSE);
    sliders_.Place(layout.sliders_x, layout.sliders_y, layout.sliders_width);
    // Moved controls copied their old pixels along and left them behind
    // where they overlapped: everything is drawn again, once.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool LiveWindow::HandleMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN && !IsEditBox(GetFocus())) {
        int step = 0;
        switch (message->wParam) {
        // Up and Page Up raise the slider's value, Down and Page Down lower it.
        case VK_UP: step = KeyStepPositions; break;
        case VK_DOWN: step = -KeyStepPositions; break;
        case VK_PRIOR: step = PageStepPositions; break;
        case VK_NEXT: step = -PageStepPositions; break;
        }
        // With no slider the keys are left to move the focus.
        if (step && sliders_.Height()) {
            uint32_t number;
            double value;
            if (sliders_.Stepped(GetFocus(), live_->stage().variables(), step, &number, &value))
                SetVariable(number, value);
            // Once any slider exists the key is taken even if Stepped changes nothing, so these
            // keys never move the focus.
            return true;
        }
    }
    return IsDialogMessageA(hwnd_, message);
}

void LiveWindow::Tick()
{
    // Advance false means no frame is due yet, and nothing is drawn.
    if (!pacer_.Advance(CounterNow()))
        return;
    Stage& stage = live_->stage();
    // CheckStalled follows each frame; once it turns true the loop ends and later ticks run no
    // frame, so ShowStall runs only once.
    while (pacer_.Owes() && !live_->stalled()) {
        pacer_.Ran();
        stage.RunFrame();
        if (live_->CheckStalled())
            ShowStall();
    }
    // Several frames may have run, but the view is presented once per tick.
    view_.Present();
    log_->Show();
    const std::string pointer = view_.PointerText();
    // The label is set only when its text changes, which spares a repaint on most ticks.
    if (pointer != pointer_text_) {
        pointer_text_ = pointer;
        SetText(IdPointer, pointer);
    }
    // Files are checked only when the pacer says a poll is due, not on every tick.
    if (pacer_.PollDue())
        ReloadIfChanged();
}

void LiveWindow::ShowStall()
{
    ShowMessage(live_->stall_line() + (!live_->stage().gauge_alone() ? ": the panel is stopped; close the window to quit."
                                                      : ": the gauge is stopped; close the window to quit."),
                true);
    SayError(live_->stall_line());
}

void LiveWindow::ReloadIfChanged()
{
    std::string error;
    // Read before Poll; after a failure the old stage still runs, so the word still fits it.
    const char* last_good = live_->stage().gauge_alone() ? "module" : "panel";
    switch (live_->Poll(&error)) {
    case LiveStage::Change::None:
        return;
    case LiveStage::Change::Failed:
        ShowMessage("Reload failed at " + TimeOfDay() + ": " + error + ". Still running the last good " + last_good +
                        ".",
                    true);
        SayError("reload failed: " + error + "; still running the last good " + last_good);
        return;
    case LiveStage::Change::Reloaded:
        Reloaded();
        return;
    }
}

void LiveWindow::Reloaded()
{
    if (!live_->stage().gauge_alone()) {
        ShowMessage("Reloaded at " + TimeOfDay() + " as " + live_->changed() +
                        " changed: the gauges start again from zero.",
                    false);
        Say("reloaded " + live_->path() + " as " + live_->changed() + " changed: its gauges start again from zero");
    } else {
        ShowMessage("Reloaded at " + TimeOfDay() + ": the gauge starts again from zero.", false);
        Say("reloaded " + live_->path() + ": the gauge starts again from zero");
    }
    for (const std::string& problem : live_->stage().problems())
        Warn(problem);
    // The log is told of the new stage first, so its separator ends the old stage's events before
    // new ones come in.
    log_->StartOver("reloaded at " + TimeOfDay() + "; frames count from 0");
    view_.Redraw();
    if (recorder_)
        recorder_->Restart();
    WatchEvents();
    if (sliders_.Create(hwnd_, font_, GetDlgItem(hwnd_, IdPointer), VariablesNamed(live_->stage())))
        FitSideBar();
    ShowVariables();
    // Restarting the pacer drops the frames owed while the stage was rebuilt, so they are not run
    // in a burst.
    pacer_.Restart(CounterNow(), CounterRate());
}

void LiveWindow::SetVariable(uint32_t number, double value)
{
    Stage& stage = live_->stage();
    stage.SetVariable(number, value);
    // The recorder gets the current frame number, tying the change to the frame it takes effect
    // at.
    if (recorder_)
        recorder_->SetVariable(stage.frames(), number, value);
    variables_.Remember(number);
    ShowVariables();
}

void LiveWindow::ShowVariables()
{
    const Stage& stage = live_->stage();
    variables_.Show(VariablesNamed(stage), stage.variables());
    sliders_.Show(stage.variables());
}

void LiveWindow::SetFromBox()
{
    uint32_t number;
    double value;
    std::string message;
    if (!variables_.ReadBox(&number, &value, &message))
        return ShowMessage(message, true);
    SetVariable(number, value);
    ShowMessage("Variable " + std::to_string(number) + " reads " + ShortNumber(value) + " from the next frame on.",
                false);
}

void LiveWindow::ShowMessage(const std::string& text, bool error)
{
    message_is_error_ = error;
    SetText(IdMessage, text);
}

void LiveWindow::SetText(int id, const std::string& text)
{
    SetDlgItemTextA(hwnd_, id, text.c_str());
}

// A control's notification; false for those the window leaves alone.
bool LiveWindow::Command(WORD id, WORD code)
{
    switch (id) {
    // Enter in an edit box arrives as IDOK through IsDialogMessageA.
    case IDOK:  // Enter in the set box
    case IdSet:
        SetFromBox();
        return true;
    case IdNight: {
        View view = live_->stage().view();
        // The auto check box has already toggled itself, so its state is the light wanted.
        view.light = IsDlgButtonChecked(hwnd_, IdNight) ? Light::Night : Light::Day;
        live_->stage().SetView(view);
        return true;
    }
    case IdVariables:
        // Only a change of selection fills the box; the list's other notifications are taken and
        // ignored.
        if (code == LBN_SELCHANGE)
            variables_.FillBox(live_->stage().variables());
        return true;
    }
    return false;
}

LRESULT LiveWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_TIMER:
        if (wparam == FrameTimer)
            Tick();
        return 0;
    case WM_SIZE:
        Layout(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_GETMINMAXINFO: {
        // The least window holds the narrowest gauge beside the side bar, at the side bar's least
        // height.
        const SIZE least = WindowSize(MinGaugeWidth + SideBarWidth, SideBarHeight());
        reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {least.cx, least.cy};
        return 0;
    }
    case WM_HSCROLL: {
        uint32_t number;
        double value;
        if (sliders_.Moved(HWND(lparam), live_->stage().variables(), &number, &value))
            SetVariable(number, value);
        return 0;
    }
    case WM_COMMAND:
        if (Command(LOWORD(wparam), HIWORD(wparam)))
            return 0;
        break;
    case WM_CTLCOLORSTATIC:
        // Only the message line is coloured, and only while it shows an error; other statics get
        // the default colours.
        if (HWND(lparam) == GetDlgItem(hwnd_, IdMessage) && message_is_error_) {
            HDC dc = HDC(wparam);
            SetTextColor(dc, ErrorColour);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            // The system colour brush belongs to the system and is not deleted.
            return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_CLOSE:
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        // The timer is killed first, so no Tick runs against a window being destroyed.
        KillTimer(hwnd_, FrameTimer);
        // Clearing hwnd_ stops the destructor from destroying the window a second time.
        hwnd_ = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd_, message, wparam, lparam);
}
