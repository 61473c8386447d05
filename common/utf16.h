// utf16.h: text between gauge-host's UTF-8 and the UTF-16 of the Windows
// wide API, which takes any name a file system has (the ANSI API takes
// only the system code page's few hundred characters). Windows only.
//   CreateFileW(Utf16(path).c_str(), ...);  printf("%s", Utf8(wide_name).c_str());
#pragma once

#include <string>

// Bytes that are not UTF-8 become U+FFFD, as Windows converts them.
std::wstring Utf16(const std::string& utf8);
std::string Utf8(const std::wstring& utf16);
