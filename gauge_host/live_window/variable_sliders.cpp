/*
 * Creates and manages the side bar's slider rows, one label and one trackbar for each named
 * variable up to MaxSliders, with a line on the keys above them and a line counting the rest
 * below. Create replaces the controls only when the parent or the variable list changes. Place
 * must put the lines from LayOutSliders in the same order Create made the controls: keys, rows,
 * rest. Moved and Stepped turn a scroll message or a key step into a variable number and a new
 * value for the caller to set. touched_ is the row the keys move, and Show marks it.
 */
#include "gauge_host/live_window/variable_sliders.h"

#include <commctrl.h>

#include "common/numbers.h"
#include "gauge_host/live_rules/slider_grid.h"
#include "gauge_host/live_rules/window_layout.h"

namespace {

const char KeysLine[] = "Up/Down 0.01, Page Up/Down 0.1 move the > slider";
const char Marker[] = "> ";

}  // namespace

// Each new control goes after *after in the z-order, which is also the tab order, and then becomes
// the next anchor, so the controls tab in the order they are made.
HWND VariableSliders::AddControl(const char* type, DWORD style, HWND* after)
{
    HWND control = CreateWindowExA(0, type, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent_, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    SendMessageA(control, WM_SETFONT, WPARAM(font_), FALSE);
    SetWindowPos(control, *after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    *after = control;
    return control;
}

void VariableSliders::Destroy()
{
    for (const Row& row : rows_) {
        DestroyWindow(row.label);
        DestroyWindow(row.slider);
    }
    for (HWND line : {keys_, more_})
        if (line)
            DestroyWindow(line);
    rows_.clear();
    keys_ = more_ = nullptr;
}

bool VariableSliders::Create(HWND parent, HFONT font, HWND after, const std::vector<uint32_t>& variables)
{
    // A reload that names the same variables keeps its controls, its touched row and its thumbs.
    if (parent == parent_ && variables == variables_)
        return false;
    Destroy();
    parent_ = parent;
    font_ = font;
    variables_ = variables;
    // A new set of variables makes the first row the one the keys move again.
    touched_ = 0;
    if (variables_.empty())
        return true;
    keys_ = AddControl("STATIC", SS_LEFT, &after);
    SetWindowTextA(keys_, KeysLine);
    for (size_t i = 0; i < variables_.size() && i < MaxSliders; ++i) {
        Row row{variables_[i], AddControl("STATIC", SS_LEFT | SS_CENTERIMAGE, &after),
                AddControl(TRACKBAR_CLASSA, WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, &after)};
        // Tick marks fall every page step, so each key press on Page Up/Down moves from one tick
        // to the next.
        SendMessageA(row.slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, SliderPositions));
        SendMessageA(row.slider, TBM_SETTICFREQ, PageStepPositions, 0);
        SendMessageA(row.slider, TBM_SETLINESIZE, 0, KeyStepPositions);
        SendMessageA(row.slider, TBM_SETPAGESIZE, 0, PageStepPositions);
        rows_.push_back(row);
    }
    // Variables past MaxSliders get no row: with three beyond the limit, the line reads "3 more
    // without a slider".
    if (variables_.size() > rows_.size()) {
        more_ = AddControl("STATIC", SS_LEFT, &after);
        const std::string text = std::to_string(variables_.size() - rows_.size()) +
                                 " more without a slider: set them by number below.";
        SetWindowTextA(more_, text.c_str());
    }
    return true;
}

int VariableSliders::Height() const
{
    return SlidersHeight(variables_.size());
}

// The controls made for the variables, on the lines laid out for them: the
// keys' line, the rows, the line on those left out.
void VariableSliders::Place(int x, int y, int width)
{
    auto move = [](HWND control, const Box& box) {
        MoveWindow(control, box.x, box.y, box.width, box.height, FALSE);
    };
    // The lines come from the count of all variables, not only those with a row, so the layout
    // also has a line for the text on the ones left out.
    const std::vector<SliderLine> lines = LayOutSliders(variables_.size(), x, y, width);
    auto line = lines.begin();
    if (keys_)
        move(keys_, (line++)->text);
    for (const Row& row : rows_) {
        move(row.label, line->text);
        move(row.slider, (line++)->slider);
    }
    if (more_)
        move(more_, line->text);
}

void VariableSliders::Show(const HostVariables& values)
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        const double value = values.Get(rows_[i].variable);
        // Only the touched row carries the marker, the one the keys line refers to.
        const std::string label =
            (i == touched_ ? Marker : "") + std::to_string(rows_[i].variable) + " = " + ShortNumber(value);
        SetWindowTextA(rows_[i].label, label.c_str());
        SendMessageA(rows_[i].slider, TBM_SETPOS, TRUE, SliderPosition(value));
    }
}

void VariableSliders::Touch(size_t row, const HostVariables& values)
{
    // Touching the row that is already touched rewrites nothing.
    if (row == touched_)
        return;
    touched_ = row;
    Show(values);
}

int VariableSliders::RowOf(HWND control) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (control && rows_[i].slider == control)
            return int(i);
    return -1;
}

bool VariableSliders::Moved(HWND control, const HostVariables& values, uint32_t* number, double* value)
{
    const int row = RowOf(control);
    // A scroll message from any other control is not one of these sliders and changes nothing.
    if (row < 0)
        return false;
    // Read before Touch, which puts every thumb back where its value is.
    const int position = int(SendMessageA(control, TBM_GETPOS, 0, 0));
    Touch(size_t(row), values);
    *number = rows_[row].variable;
    // A click on the thumb, or the message that ends a drag, leaves it
    // where it was: the value stays as it is, off the grid or not.
    if (position == SliderPosition(values.Get(*number)))
        return false;
    *value = SliderValue(position);
    return true;
}

bool VariableSliders::Stepped(HWND focus, const HostVariables& values, int positions, uint32_t* number,
                              double* value)
{
    if (rows_.empty())
        return false;
    // A slider with the focus becomes the touched one; otherwise the last one touched moves, which
    // is the first until another is touched.
    const int focused = RowOf(focus);
    if (focused >= 0)
        Touch(size_t(focused), values);
    *number = rows_[touched_].variable;
    const double now = values.Get(*number);
    *value = SteppedValue(now, positions);
    // A step that leaves the value where it is, at either end of the range, reports nothing to
    // set.
    return *value != now;
}
