/*
 * Turns a Windows error code into the system's message text as UTF-8.
 */
#include "common/windows_error.h"

#include <windows.h>

#include "common/utf16.h"

std::string WindowsErrorText(unsigned long code)
{
    wchar_t text[256];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                  sizeof text / sizeof text[0], nullptr);
    // Trims trailing CR, LF and full stops; e.g. "Access is denied.\r\n" becomes "Access is
    // denied".
    while (length && (text[length - 1] == L'\n' || text[length - 1] == L'\r' || text[length - 1] == L'.'))
        --length;
    return length ? Utf8(std::wstring(text, length)) : "Windows error " + std::to_string(code);
}
