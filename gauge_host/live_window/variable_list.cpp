/*
 * Keeps the side bar's list box of variables and its number and value boxes in step. Show rebuilds
 * listed_ from the named variables, then those set by hand, and fills the list box in that same
 * order. FillBox and ReadBox rely on that order, since a list box index is read as an index into
 * listed_. Remember checks against listed_, so it only sees the list as the last Show built it.
 */
#include "gauge_host/live_window/variable_list.h"

#include <algorithm>

#include "common/numbers.h"
#include "gauge_host/live_rules/slider_grid.h"
#include "gauge_host/live_rules/window_layout.h"

namespace {

// Reads at most 255 characters; any longer text in the box is cut there.
std::string WindowText(HWND control)
{
    char text[256];
    GetWindowTextA(control, text, sizeof text);
    return text;
}

}  // namespace

bool VariableList::Listed(uint32_t number) const
{
    return std::find(listed_.begin(), listed_.end(), number) != listed_.end();
}

void VariableList::Remember(uint32_t number)
{
    if (!Listed(number))
        set_by_hand_.push_back(number);
}

void VariableList::Show(const std::vector<uint32_t>& named, const HostVariables& values)
{
    listed_ = named;
    // Variables set by hand go after the named ones, and any that are also named appear only once.
    for (uint32_t number : set_by_hand_)
        if (!Listed(number))
            listed_.push_back(number);
    HWND list = GetDlgItem(parent_, IdVariables);
    // The selection is put back by its position in the list, not by its variable, so a rebuilt
    // list that changed order leaves a different variable selected.
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (uint32_t number : listed_) {
        const std::string line = std::to_string(number) + " = " + ShortNumber(values.Get(number));
        SendMessageA(list, LB_ADDSTRING, 0, LPARAM(line.c_str()));
    }
    SendMessageA(list, LB_SETCURSEL, WPARAM(selected), 0);
}

void VariableList::FillBox(const HostVariables& values)
{
    const LRESULT index = SendDlgItemMessageA(parent_, IdVariables, LB_GETCURSEL, 0, 0);
    // No selection gives a negative index, and an index past listed_ means the list box and
    // listed_ have drifted apart; either way the box is left as it is.
    if (index < 0 || size_t(index) >= listed_.size())
        return;
    const uint32_t number = listed_[index];
    SetDlgItemTextA(parent_, IdNumber, std::to_string(number).c_str());
    SetDlgItemTextA(parent_, IdValue, ShortNumber(values.Get(number)).c_str());
    SetFocus(GetDlgItem(parent_, IdValue));
    // Selects the whole value so that typing replaces it.
    SendDlgItemMessageA(parent_, IdValue, EM_SETSEL, 0, -1);
}

bool VariableList::ReadBox(uint32_t* number, double* value, std::string* message) const
{
    const std::string number_text = WindowText(GetDlgItem(parent_, IdNumber));
    const std::string value_text = WindowText(GetDlgItem(parent_, IdValue));
    if (!ReadWholeNumber(number_text, VariableNumbers, number)) {
        *message = "Set variable: \"" + number_text +
                   "\" is not a variable number (decimal or 0x hex, 0 to 0xFFFFFFFF).";
        return false;
    }
    if (!ReadRealNumber(value_text, {}, value)) {
        *message = "Set variable: \"" + value_text + "\" is not a number.";
        return false;
    }
    return true;
}
