// text_format.h: text made, split, trimmed and shown -- printf into a
// std::string, whatever its length; a text file's lines, however they end;
// spaces and tabs cut from around a text; input shown in a message as
// printable characters of a sensible length.
//   std::string line = Format("click %d %d", x, y);
//   TrimSpaces(" 558\t") == "558"
//   for (std::string_view line : TextLines(file_text)) ...  // the byte order mark skipped
//   "unknown command '" + Echoed(word) + "'"  // "\x1B[2J" for an escape, at most 60 characters
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

#include <string>
#include <string_view>
#include <vector>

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

// "1 window", "2 windows": a count and its noun, made plural by an s.
inline std::string Counted(long long count, const char* noun)
{
    return Format("%lld %s%s", count, noun, count == 1 ? "" : "s");
}

// What ends a line: LF, CR LF, or CR alone as in old Mac files; or, as
// the C library reads a file in text mode on Windows, LF and CR LF only,
// a CR alone being part of the line.
enum class LineEnds { Any, LfOrCrLf };

// The line at *start, without its end; *start moves past the end.
inline std::string_view NextLine(std::string_view text, size_t* start, LineEnds ends = LineEnds::Any)
{
    size_t end = text.find_first_of(ends == LineEnds::Any ? "\r\n" : "\n", *start);
    if (end == std::string_view::npos)
        end = text.size();
    std::string_view line = text.substr(*start, end - *start);
    *start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (ends == LineEnds::LfOrCrLf && line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// The lines of a text file, each without its end, after the UTF-8 byte
// order mark it may start with; none after the last end.
std::vector<std::string_view> TextLines(std::string_view text, LineEnds ends = LineEnds::Any);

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
