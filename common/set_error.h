// set_error.h: the one-line error of functions that return false on
// failure: SetError sets it and returns false.
//   if (size < 4) return SetError(error, "truncated header");
#pragma once

#include <string>
#include <utility>

inline bool SetError(std::string* error, std::string message)
{
    *error = std::move(message);
    return false;
}
