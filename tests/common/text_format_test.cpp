// Input shown in messages -- printable, nothing hidden, cut short -- and a
// text file's lines however they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_format.h"

namespace {

TEST(TextFormat, ShownIsPrintableAndCutShort)
{
    const struct {
        std::string text;
        size_t most;
        std::string shown;
    } cases[] = {
        {"frame 18", 60, "frame 18"},
        {"\xC3\xBCn\xC3\xAF\xE6\x97\xA5\xE6\x9C\xAC", 60, "\xC3\xBCn\xC3\xAF\xE6\x97\xA5\xE6\x9C\xAC"},  // ünï日本
        {"a\x1B[2Jb", 60, "a\\x1B[2Jb"},
        {"tab\there\r\n", 60, "tab\\x09here\\x0D\\x0A"},
        {"del\x7F", 60, "del\\x7F"},
        {"csi\xC2\x9B" "31m", 60, "csi\\xC2\\x9B31m"},                   // the one-byte CSI of C1
        {"\xEF\xBB\xBF" "frame", 60, "\\xEF\\xBB\\xBFframe"},            // a byte order mark
        {"abc\xE2\x80\xAE" "cba", 60, "abc\\xE2\\x80\\xAEcba"},          // a right-to-left override
        {"\xFF\x80x", 60, "\\xFF\\x80x"},                                 // not UTF-8
        {"\xC0\xAF\xED\xA0\x80", 60, "\\xC0\\xAF\\xED\\xA0\\x80"},       // overlong, surrogate
        {"cut \xE6\x97", 60, "cut \\xE6\\x97"},                           // cut short
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef..."},
        {"\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5", 2, "\xE6\x97\xA5\xE6\x97\xA5..."},
    };
    // Shown keeps printable UTF-8 as it is and turns control bytes, DEL, C1 codes, a byte order
    // mark, a right-to-left override and any byte that is not valid UTF-8 into \xHH escapes. The
    // most is counted in characters, not bytes: three three-byte characters with a most of 2 keep
    // two of them and add "...". "abcdef" with 6 stays whole, and "abcdefg" is cut after the
    // sixth.
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.text, c.most), c.shown) << c.text;
    // Echoed cuts at EchoedCharacters: a megabyte of 'x' comes back as exactly that many and
    // "...".
    EXPECT_EQ(Echoed(std::string(1 << 20, 'x')), std::string(EchoedCharacters, 'x') + "...");
}

// Counted adds "s" for every count but 1, zero and negatives included. It takes a 64-bit count,
// since 5000000000 does not fit a 32-bit int.
TEST(TextFormat, CountsReadRightInTheSingular)
{
    EXPECT_EQ(Counted(0, "key event"), "0 key events");
    EXPECT_EQ(Counted(1, "key event"), "1 key event");
    EXPECT_EQ(Counted(2, "frame"), "2 frames");
    EXPECT_EQ(Counted(-1, "frame"), "-1 frames");
    EXPECT_EQ(Counted(5000000000LL, "frame"), "5000000000 frames");
}

// NextLine returns the line starting at *at and moves *at past its end, so the loop stops once at
// reaches the size. In "four\r\r\n" the lone CR ends "four", then CR LF ends an empty line, which
// is the "" before "six". A last line with no end is still returned.
TEST(TextFormat, LinesEndInLfCrLfOrCrAlone)
{
    const std::string text = "one\ntwo\r\nthree\rfour\r\r\nsix";
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();)
        lines.emplace_back(NextLine(text, &at));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
}

// TextLines skips a byte order mark only at the very start, and makes no line after a final line
// end, so "" gives none and "\n" gives one empty line. With LfOrCrLf a lone CR stays inside the
// line ("one\rtwo", "a\r"). A CR at the very end of the text is still dropped, so "b\r" gives "b".
TEST(TextFormat, AFilesLinesAfterItsByteOrderMark)
{
    const struct {
        std::string text;
        LineEnds ends;
        std::vector<std::string> lines;
    } cases[] = {
        {"", LineEnds::Any, {}},
        {"\n", LineEnds::Any, {""}},
        {"\xEF\xBB\xBFone\r\ntwo\n", LineEnds::Any, {"one", "two"}},
        {"one\xEF\xBB\xBF\n\xEF\xBB\xBF", LineEnds::Any, {"one\xEF\xBB\xBF", "\xEF\xBB\xBF"}},  // only the first
        {"one\rtwo\r\n\r\n", LineEnds::Any, {"one", "two", ""}},
        {"one\rtwo\r\n\r\n", LineEnds::LfOrCrLf, {"one\rtwo", ""}},
        {"\xEF\xBB\xBF" "a\r\r\nb\r", LineEnds::LfOrCrLf, {"a\r", "b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (const std::string_view line : TextLines(c.text, c.ends))
            lines.emplace_back(line);
        // On failure the input is shown through PrintableLine, since it holds CR and byte order
        // mark bytes.
        EXPECT_EQ(lines, c.lines) << PrintableLine(c.text);
    }
}

}  // namespace
