// variable_list.h: the live window's list of variables and its set box.
// The list shows the variables the gauge's records name, then any set by
// number that are not among them, each with its value; choosing one puts
// it in the box, ready for a new value.
//
// Usage:
//   VariableList list;
//   list.Attach(parent);  // the controls IdVariables, IdNumber, IdValue of live_rules/window_layout.h
//   list.Show(VariablesNamed(gauge), host.variables);  // after any change
//   list.FillBox(host.variables);                      // on the list's LBN_SELCHANGE
//   if (list.ReadBox(&number, &value, &message)) ...   // on Set or Enter
//   list.Remember(number);                             // set from the window: listed from now on
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "gauge_host/placed_gauge/placed_gauge.h"

class VariableList {
public:
    void Attach(HWND parent) { parent_ = parent; }
    void Show(const std::vector<uint32_t>& named, const HostVariables& values);
    void FillBox(const HostVariables& values);
    // The box's variable and value; false, with the line that says what is
    // wrong, when either is not one.
    bool ReadBox(uint32_t* number, double* value, std::string* message) const;
    void Remember(uint32_t number);

private:
    bool Listed(uint32_t number) const;

    HWND parent_ = nullptr;
    std::vector<uint32_t> listed_;       // the variables in the list, in its order
    std::vector<uint32_t> set_by_hand_;  // set from the window, though the gauge may not read them
};
