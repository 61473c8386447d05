// text_format.h: text made, split, trimmed and shown -- printf into a
// std::string, whatever its length; a text file's lines, however they end;
// spaces and tabs cut from around a text; input shown in a message as
// printable characters of a sensible length.
//   std::string line = Format("click %d %d", x, y);
//   TrimSpaces(" 558\t") == "558"
//   for (size_t at = 0; at < text.size();) line = NextLine(text, &at);
//   "unknown command '" + Echoed(word) + "'"  // "\x1B[2J" for an escape, at most 60 characters
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

#include <string>
#include <string_view>

constexpr size_t EchoedCharacters = 60;   // a word, value or text of the input, quoted in a message
constexpr size_t LineCharacters = 1000;   // a whole message line

inline std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0)
        vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    return text;
}

// The line at *start, without its end -- LF, CR LF, or CR alone as in old
// Mac files; *start moves past the end.
inline std::string_view NextLine(std::string_view text, size_t* start)
{
    size_t end = text.find_first_of("\r\n", *start);
    if (end == std::string_view::npos)
        end = text.size();
    const std::string_view line = text.substr(*start, end - *start);
    *start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return line;
}

// A UTF-8 byte order mark, which a text file may start with.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

inline std::string TrimSpaces(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text as a message shows it: control characters, characters that
// show nothing (a byte order mark, a zero-width space, a direction
// override) and bytes that are not UTF-8 as \xNN, so no terminal escape
// gets through and nothing hides; at most `most` characters, then "...".
std::string Shown(const std::string& text, size_t most);
inline std::string Echoed(const std::string& text) { return Shown(text, EchoedCharacters); }
inline std::string PrintableLine(const std::string& line) { return Shown(line, LineCharacters); }
