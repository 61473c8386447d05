#include "common/text_format.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 character at text[at], 0 when the bytes there
// are not one: a stray continuation byte, an overlong form, a surrogate,
// beyond U+10FFFF, or cut short.
size_t CharacterLength(const std::string& text, size_t at)
{
    const unsigned char lead = text[at];
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else
        return 0;
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char c = text[at + i];
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// C0 and C1 controls and DEL, what a terminal may take as a command; and
// the characters that show nothing or turn the text around: zero-width
// spaces and joiners, direction marks and overrides, the byte order mark.
bool IsHidden(const std::string& text, size_t at, size_t length)
{
    const auto byte = [&](size_t i) { return (unsigned char)text[at + i]; };
    if (length == 1)
        return byte(0) < 0x20 || byte(0) == 0x7F;
    if (length == 2)
        return byte(0) == 0xC2 && byte(1) < 0xA0;
    if (length != 3)
        return false;
    const unsigned code = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    return (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF;
}

}  // namespace

std::string Shown(const std::string& text, size_t most)
{
    std::string shown;
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++characters) {
        if (characters == most)
            return shown + "...";
        const size_t length = CharacterLength(text, at);
        if (length == 0 || IsHidden(text, at, length)) {
            for (size_t i = 0; i < (length ? length : 1); ++i)
                shown += Format("\\x%02X", (unsigned char)text[at + i]);
            at += length ? length : 1;
        } else {
            shown.append(text, at, length);
            at += length;
        }
    }
    return shown;
}

std::vector<std::string_view> TextLines(std::string_view text, LineEnds ends)
{
    std::vector<std::string_view> lines;
    for (size_t at = text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0; at < text.size();)
        lines.push_back(NextLine(text, &at, ends));
    return lines;
}
