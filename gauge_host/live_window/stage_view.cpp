#include "gauge_host/live_window/stage_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include "gauge_host/live_window/arrow_cursors.h"
#include "gauge_host/draw/compositor.h"

namespace {

const char ClassName[] = "GaugeHostView";

}  // namespace

bool StageView::Create(HWND parent, LiveStage* live, SessionRecorder* recorder)
{
    live_ = live;
    recorder_ = recorder;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA type = {};
    type.lpfnWndProc = WindowProcedure<StageView>;
    type.hInstance = instance;
    type.lpszClassName = ClassName;
    type.hCursor = nullptr;  // set by WM_SETCURSOR from the area under the pointer
    RegisterClassA(&type);
    hwnd_ = CreateWindowExA(0, ClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr, instance, this);
    if (!hwnd_)
        return false;

    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance,
                               nullptr);
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;  // the size every version of the control takes
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = UINT_PTR(hwnd_);
    tool.lpszText = const_cast<char*>("");
    // Always active: a tip with no text does not show, and one activated
    // only on the first move over the gauge would miss that move.
    SendMessageA(tooltip_, TTM_ADDTOOLA, 0, LPARAM(&tool));
    return true;
}

void StageView::Place(int x, int y, int width, int height)
{
    MoveWindow(hwnd_, x, y, width, height, TRUE);
    Refit();
}

void StageView::Refit()
{
    Stage& stage = live_->stage();
    RECT client;
    GetClientRect(hwnd_, &client);
    fit_ = FitGauge(stage.width(), stage.height(), client.right, client.bottom);
    View view = stage.view();
    view.scale = fit_.scale;  // the next frame is drawn at the view's size
    stage.SetView(view);
}

void StageView::Present()
{
    // A reloaded stage may be another size.
    Refit();
    Stage& stage = live_->stage();
    if (pointer_inside_)
        hit_ = stage.HitAt(point_.x, point_.y);
    // Only a changed frame is composed and painted again: an idle window
    // costs nothing but the gauges' own frames.
    if (!stage.has_frame() || (stage.frame_version() == shown_version_ && stage.view() == shown_view_))
        return;
    shown_version_ = stage.frame_version();
    shown_view_ = stage.view();
    const Frame& frame = stage.frame();
    frame_width_ = frame.width;
    frame_height_ = frame.height;
    pixels_.resize(size_t(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
        const uint8_t* rgb = frame.Row(y);
        uint32_t* out = pixels_.data() + size_t(y) * frame.width;
        for (int x = 0; x < frame.width; ++x, rgb += 3)
            out[x] = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void StageView::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT client;
    GetClientRect(hwnd_, &client);
    if (!pixels_.empty()) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = frame_width_;
        info.bmiHeader.biHeight = -frame_height_;  // top row first, as the frame holds it
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, frame_width_, frame_height_, 0, 0, 0, frame_height_, pixels_.data(), &info,
                          DIB_RGB_COLORS);
        ExcludeClipRect(dc, 0, 0, frame_width_, frame_height_);
    }
    HBRUSH panel = CreateSolidBrush(RGB(PanelColour.r, PanelColour.g, PanelColour.b));
    FillRect(dc, &client, panel);
    DeleteObject(panel);
    EndPaint(hwnd_, &paint);
}

void StageView::PointerAt(int x, int y)
{
    Stage& stage = live_->stage();
    pointer_inside_ = FacePixelAt(fit_, stage.width(), stage.height(), x, y, &point_.x, &point_.y);
    hit_ = pointer_inside_ ? stage.HitAt(point_.x, point_.y) : Hit{};
    ShowTooltip(hit_.tooltip);
}

void StageView::ShowTooltip(const std::string& text)
{
    if (text == tooltip_text_)
        return;
    tooltip_text_ = text;
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = hwnd_;
    tool.uId = UINT_PTR(hwnd_);
    tool.lpszText = const_cast<char*>(tooltip_text_.c_str());
    SendMessageA(tooltip_, TTM_UPDATETIPTEXTA, 0, LPARAM(&tool));
    if (text.empty())
        SendMessageA(tooltip_, TTM_POP, 0, 0);
}

void StageView::Press(MouseButton button)
{
    SetCapture(hwnd_);
    Stage& stage = live_->stage();
    // Beside every gauge a press reaches nothing, and a recorded one would
    // be refused by run.
    if (!pointer_inside_ || !stage.Off(point_.x, point_.y).empty())
        return;
    stage.Press(point_.x, point_.y, button);
    if (recorder_)
        recorder_->Press(stage.frames(), point_.x, point_.y, button);
}

// Sent before the move's WM_MOUSEMOVE: the area is looked up here, or the
// cursor would lag one move behind the pointer.
void StageView::SetAreaCursor()
{
    POINT at;
    GetCursorPos(&at);
    ScreenToClient(hwnd_, &at);
    PointerAt(at.x, at.y);
    SetCursor(AreaCursor(hit_.cursor));
}

std::string StageView::PointerText()
{
    Stage& stage = live_->stage();
    if (!pointer_inside_)
        return stage.gauge_alone() ? "Pointer: off the gauge" : "Pointer: off the window";
    std::string text = stage.gauge_alone() ? "Pointer: face (" : "Pointer: window (";
    text += std::to_string(point_.x) + ", " + std::to_string(point_.y) + "), ";
    if (!stage.gauge_alone()) {
        const size_t placement = stage.At(point_.x, point_.y).placement;
        if (placement == NoPlacement)
            return text + "no gauge";
        text += stage.key(placement) + ", ";
    }
    if (hit_.child < 0)
        return text + "no mouse area";
    return text + "area " + std::to_string(hit_.child + 1) + ", cursor " + CursorName(hit_.cursor);
}

LRESULT StageView::Handle(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint covers every pixel
    case WM_MOUSEMOVE: {
        PointerAt(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, hwnd_, 0};
        TrackMouseEvent(&track);
        return 0;
    }
    case WM_MOUSELEAVE:
        pointer_inside_ = false;
        hit_ = {};
        ShowTooltip("");
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lparam) != HTCLIENT)
            break;
        SetAreaCursor();
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // The main window keeps the keyboard: its keys move the slider.
        SetFocus(GetParent(hwnd_));
        PointerAt(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        Press(message == WM_LBUTTONDOWN ? MouseButton::Left : MouseButton::Right);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        ReleaseCapture();  // WM_CAPTURECHANGED releases the host's button
        return 0;
    case WM_CAPTURECHANGED:
        live_->stage().Release();
        if (recorder_)
            recorder_->Release(live_->stage().frames());
        return 0;
    }
    return DefWindowProcA(hwnd_, message, wparam, lparam);
}
