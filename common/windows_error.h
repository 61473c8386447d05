// windows_error.h: the system's words for a Windows error code, the one
// way gauge-host says why a Windows call failed. Windows only.
//   *error = "cannot write " + path + ": " + WindowsErrorText(GetLastError());  // "Access denied"
#pragma once

#include <string>

// The system's message, without its closing full stop and line end, as
// UTF-8; "Windows error N" for a code it has no words for.
std::string WindowsErrorText(unsigned long code);
