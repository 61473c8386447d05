// The file is read line by line into windows, titles and placements; what
// needs the whole file -- titles matched to windows, numbers skipped,
// sizes -- is checked once every line is in.
#include "gauge_host/panel/panel_reader.h"

#include <stdint.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "common/file_bytes.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/text_format.h"
#include "gauge_host/panel/panel_text.h"

namespace {

// Used only in messages about a placement's value.
constexpr const char* PlacementForm = "MODULE!GAUGE[, X, Y[, W[, H[, PARAMETERS]]]]";
// The module!gauge field, X, Y, W, H and the parameters.
constexpr size_t PlacementFields = 6;

// One line of the file without its end, its comment and the spaces around.
struct TextLine {
    // Counted from 1, blank lines included.
    int number;
    std::string text;
};

// Lines end as a Windows program reading the file as text sees them: at
// LF, a CR before it dropped, a CR alone ending none -- unless the file
// has no LF at all, written with the CR line ends of old Macs: then each
// CR ends a line, as the builder saw them.
LineEnds LineEndsOf(std::string_view text)
{
    return text.find('\n') == std::string_view::npos ? LineEnds::Any : LineEnds::LfOrCrLf;
}

std::vector<TextLine> SplitLines(const char* text, size_t size)
{
    std::vector<TextLine> lines;
    int number = 0;
    for (const std::string_view line : TextLines({text, size}, LineEndsOf({text, size}))) {
        // A comment starts at the earlier of "//" and ";". When find returns npos, min picks the
        // other position or keeps the whole line. E.g. "gauge00=a!b, 1, 2 ; note" keeps
        // "gauge00=a!b, 1, 2". A ";" inside a value ends the line the same way.
        const std::string_view code = line.substr(0, std::min(line.find("//"), line.find(';')));
        // Every line is numbered, even one left empty, so problems point at real file lines.
        lines.push_back({++number, TrimSpaces(std::string(code))});
    }
    return lines;
}

// A name made of a word and a number, as panel systems write them with
// two digits or more: Window05, VCockpit01, gauge12.
enum class Numbered {
    Number,    // the word and a number as written by a panel system
    Misspelt,  // the word and digits a panel system would not look for: Window5, gauge005
    Other,     // not the word and digits at all
};

// The word is matched without case, and the rest must be digits ReadNameNumber accepts. Those
// digits are then compared with the number written back with two digits at least. E.g. "Window05"
// gives 5 and "05" matches, so Number. "Window5" gives "5", not "05", so Misspelt, as is
// "gauge005".
Numbered ReadNumberedName(const std::string& name, const char* word, int* number)
{
    const std::string lower = LowerCase(name), prefix = LowerCase(word);
    if (lower.compare(0, prefix.size(), prefix) != 0)
        return Numbered::Other;
    const std::string digits = lower.substr(prefix.size());
    if (!ReadNameNumber(digits, number))
        return Numbered::Other;
    return digits == Format("%02d", *number) ? Numbered::Number : Numbered::Misspelt;
}

std::string NumberedName(const char* word, int number) { return Format("%s%02d", word, number); }

// A prefix test without case.
bool StartsWith(const std::string& name, const char* word)
{
    return LowerCase(name).compare(0, LowerCase(word).size(), LowerCase(word)) == 0;
}

struct Title {
    int number, line;
    std::string text;
};

class Reader {
public:
    explicit Reader(PanelConfig* panel) : panel_(panel) {}

    // Handles one trimmed line. Blank lines are skipped, "[" opens a header, and anything else
    // must be key=value split at the first "=", so a value may hold more "=". Keys before any
    // header are problems, and keys in ignored sections are dropped silently. A repeated key is
    // warned about and dropped before it reaches its handler.
    void Line(const TextLine& line)
    {
        if (line.text.empty())
            return;
        if (line.text[0] == '[')
            return Header(line);
        const size_t equals = line.text.find('=');
        if (equals == std::string::npos)
            return panel_->Problem(line.number,
                                   "neither a [section] header nor a key=value line: \"" + line.text + "\"");
        const std::string key = TrimSpaces(line.text.substr(0, equals));
        const std::string value = TrimSpaces(line.text.substr(equals + 1));
        if (key.empty())
            return panel_->Problem(line.number, "a value with no key before its '=': \"" + line.text + "\"");
        if (section_ == Section::None)
            return panel_->Problem(line.number, key + " comes before any [section]; a panel system reads it in none");
        if (section_ == Section::Ignored)
            return;
        // This runs after the Ignored return, so repeated keys in other sections draw no warning.
        if (!FirstOfItsName(key, line.number))
            return;
        if (section_ == Section::Titles)
            return TitleKey(key, value, line.number);
        WindowKey(key, value, line.number);
    }

    // Call once after the last line. It runs the whole-file checks: a width with no background,
    // titles, numbering gaps, and then window sizes. It sorts problems last so those found here
    // join the line-by-line ones in line order.
    void Finish()
    {
        for (const PanelWindow& w : panel_->windows)
            if (w.height_from_background && w.file.empty())
                panel_->Problem(w.line, "[" + w.name + "] gives size_mm=W alone, and without a background bitmap "
                                        "(file=) there is no height to take");
        MatchTitles();
        CheckNumbersFollow();
        SizeWindows();
        panel_->SortProblems();
    }

private:
    enum class Section { None, Titles, Window, Ignored };

    void Header(const TextLine& line)
    {
        // Resetting first means a refused or repeated header leaves the keys below it unread,
        // rather than added to the window before. Clearing the key record makes repeats count per
        // section.
        section_ = Section::Ignored;
        first_line_of_key_.clear();
        const size_t close = line.text.find(']');
        if (close == std::string::npos)
            return panel_->Problem(line.number, "a [section] header without its closing ']': \"" + line.text + "\"");
        if (close + 1 != line.text.size())
            return panel_->Problem(line.number, "text after a [section] header's ']': \"" + line.text + "\"");
        section_name_ = TrimSpaces(line.text.substr(1, close - 1));
        const std::string& name = section_name_;
        int window = 0, cockpit = 0;
        const Numbered as_window = ReadNumberedName(name, "Window", &window);
        const Numbered as_cockpit = ReadNumberedName(name, "VCockpit", &cockpit);
        const bool titles = SameIgnoringCase(name, "Window Titles");
        // A misspelling is reported before the VCockpit00 check and before the general "not a
        // section" message.
        if (as_window == Numbered::Misspelt || as_cockpit == Numbered::Misspelt)
            return panel_->Problem(line.number, Format("[%s] is not read: a panel system reads [%s]", name.c_str(),
                                                       as_window == Numbered::Misspelt
                                                           ? NumberedName("Window", window).c_str()
                                                           : NumberedName("VCockpit", cockpit).c_str()));
        if (as_cockpit == Numbered::Number && cockpit == 0)
            return panel_->Problem(line.number,
                                   "[" + name + "] is not read: virtual cockpits are numbered from [VCockpit01]");
        // Sections that neither are nor look like window sections pass without a problem. Those
        // that start with Window or VCockpit but do not read as one are reported. E.g. [Views]
        // passes, and [WindowX] is reported when ReadNameNumber refuses "x".
        if (!titles && as_window == Numbered::Other && as_cockpit == Numbered::Other) {
            if (StartsWith(name, "Window") || StartsWith(name, "VCockpit"))
                panel_->Problem(line.number, "[" + name + "] is not a section a panel system reads: windows are "
                                             "[WindowNN], their titles [Window Titles], virtual cockpits [VCockpitNN]");
            return;  // a section of the panel's other concerns: views, colours
        }
        // Keyed by lower-case name, so [WINDOW01] repeats [Window01]. A repeat is warned about and
        // leaves section_ Ignored, so its keys are not read.
        auto seen = first_line_of_section_.emplace(LowerCase(name), line.number);
        if (!seen.second)
            return panel_->Warning(line.number, Format("[%s] again (first on line %d): a panel system reads only "
                                                       "the first",
                                                       name.c_str(), seen.first->second));
        if (titles) {
            section_ = Section::Titles;
            has_titles_ = true;
        } else if (as_window == Numbered::Number) {
            OpenWindow(PanelWindow::Window, window, line.number);
        } else {
            OpenWindow(PanelWindow::VirtualCockpit, cockpit, line.number);
        }
    }

    // The window and an empty gauge-number map are added at the same index, so gauge_lines_[i]
    // belongs to windows[i]. The name is rebuilt in the standard spelling, e.g. [window01] becomes
    // "Window01".
    void OpenWindow(PanelWindow::Kind kind, int number, int line)
    {
        section_ = Section::Window;
        PanelWindow window;
        window.kind = kind;
        window.number = number;
        window.name = NumberedName(kind == PanelWindow::Window ? "Window" : "VCockpit", number);
        window.line = line;
        panel_->windows.push_back(window);
        gauge_lines_.emplace_back();
    }

    // Panel systems read the first of two same keys in a section.
    bool FirstOfItsName(const std::string& key, int line)
    {
        // emplace keeps the first line seen. Its bool says whether the key is new in this section.
        auto seen = first_line_of_key_.emplace(LowerCase(key), line);
        if (!seen.second)
            panel_->Warning(line, Format("%s again in [%s] (first on line %d): a panel system reads only the first",
                                         key.c_str(), section_name_.c_str(), seen.first->second));
        return seen.second;
    }

    // A key made of a word and a number; a problem where a panel system
    // would not look for it as written.
    Numbered NumberedKey(const std::string& key, const char* word, int line, int* number)
    {
        const Numbered numbered = ReadNumberedName(key, word, number);
        if (numbered == Numbered::Misspelt)
            panel_->Problem(line, Format("%s is not read: a panel system reads %s", key.c_str(),
                                         NumberedName(word, *number).c_str()));
        return numbered;
    }

    void TitleKey(const std::string& key, const std::string& value, int line)
    {
        int number;
        // Only well-formed WindowNN keys become titles. Misspelt ones are reported by NumberedKey,
        // and any other key is reported here.
        const Numbered numbered = NumberedKey(key, "Window", line, &number);
        if (numbered == Numbered::Number)
            titles_.push_back({number, line, value});
        else if (numbered == Numbered::Other)
            panel_->Problem(line, key + " is not read: [Window Titles] holds WindowNN=TITLE lines");
    }

    void WindowKey(const std::string& key, const std::string& value, int line)
    {
        // section_ is Window only after OpenWindow, so back() is the window whose header came
        // last.
        PanelWindow& window = panel_->windows.back();
        const std::string name = LowerCase(key);
        const bool cockpit = window.kind == PanelWindow::VirtualCockpit;
        int number;
        // A virtual cockpit's size_mm or pixel_size of exactly 0,0 marks it newer-generation and
        // sets no size. A Window's size_mm=0,0 reaches the next branch and is refused by the
        // 1..MaxWindowSize range.
        if ((name == "size_mm" || name == "pixel_size") && cockpit &&
            SplitValues(value) == std::vector<std::string>{"0", "0"}) {
            window.newer_generation = true;
        } else if (name == "size_mm") {
            // With one value required, size_mm=640 gives width 640 and leaves height 0, which
            // marks height_from_background.
            if (ReadNumbers(key, value, "W[,H]", 1, MaxWindowSize, line, {&window.width, &window.height}, 1))
                window.height_from_background = !window.height;
        } else if (name == "pixel_size" && cockpit) {
            // W alone is a square texture.
            if (ReadNumbers(key, value, "W[,H]", 1, MaxWindowSize, line, {&window.pixel_width, &window.pixel_height},
                            1) &&
                !window.pixel_height)
                window.pixel_height = window.pixel_width;
        } else if (name == "background_color") {
            int rgb[3];
            if (ReadNumbers(key, value, "R,G,B", 0, 255, line, {&rgb[0], &rgb[1], &rgb[2]}))
                window.background = {uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2])};
        } else if ((name == "file" || name == "file_1024") && value.empty()) {
            panel_->Problem(line, key + "= names no background bitmap");
        } else if (name == "file" || (name == "file_1024" && window.file_key != "file")) {
            // file_1024= (the picture for 1024-wide screens) serves where file= is absent.
            window.file = value;
            window.file_key = name;
            window.file_line = line;
        } else if (name == "file_1024") {
            window.settings.push_back({key, value, line, "not used: file= names the background"});
        } else if (name == "texture" && cockpit) {
            window.texture = value;
        } else if (const Numbered gauge = NumberedKey(key, "gauge", line, &number); gauge == Numbered::Number) {
            Placement(key, number, value, line);
        } else if (gauge == Numbered::Other && StartsWith(key, "gauge")) {
            panel_->Problem(line, key + " is not read: placements are gaugeNN, from gauge00");
        } else if (gauge == Numbered::Other && StartsWith(key, "htmlgauge")) {
            window.settings.push_back({key, value, line, "an HTML gauge of the newer panel system, not drawn here"});
        } else if (gauge == Numbered::Other) {
            window.settings.push_back({key, value, line, ""});
        }
    }

    // Between `required` and out.size() numbers; those not given stay as they are.
    bool ReadNumbers(const std::string& key, const std::string& value, const char* form, int min, int max, int line,
                     const std::vector<int*>& out, size_t required = 0)
    {
        // All values are parsed into a scratch vector before any output is written, so a bad value
        // changes nothing. E.g. size_mm=640,abc leaves width and height as they were. required 0
        // means every output must be given.
        const std::vector<std::string> values = SplitValues(value);
        std::vector<int> numbers(out.size());
        bool good = values.size() >= (required ? required : out.size()) && values.size() <= out.size();
        for (size_t i = 0; good && i < values.size(); ++i)
            good = ReadWholeNumber(values[i], {min, max}, &numbers[i], Digits::Decimal);
        if (!good) {
            panel_->Problem(line, Format("%s takes %s, whole numbers from %d to %d, not \"%s\"", key.c_str(), form, min,
                                         max, value.c_str()));
            return false;
        }
        for (size_t i = 0; i < values.size(); ++i)
            *out[i] = numbers[i];
        return true;
    }

    // At most PlacementFields fields: the last, the parameters, keeps its commas.
    static std::vector<std::string> PlacementValues(const std::string& value)
    {
        std::vector<std::string> values;
        size_t start = 0;
        // Splits at commas until five fields are taken, and the remainder, commas and all, becomes
        // the sixth. E.g. "m!g, 1, 2, 3, 4, a,b" gives parameters "a,b".
        for (size_t comma; values.size() + 1 < PlacementFields && (comma = value.find(',', start)) != std::string::npos;
             start = comma + 1)
            values.push_back(TrimSpaces(value.substr(start, comma - start)));
        values.push_back(TrimSpaces(value.substr(start)));
        return values;
    }

    void Placement(const std::string& key, int number, const std::string& value, int line)
    {
        // Recorded before any check, so a refused placement still counts as present when gaps are
        // checked.
        gauge_lines_.back().emplace(number, line);
        std::vector<std::string> values = PlacementValues(value);
        // Missing fields become empty strings, and empty fields take their defaults below.
        values.resize(PlacementFields);
        PanelPlacement p;
        p.window = panel_->windows.size() - 1;
        p.key = key;
        p.line = line;
        const size_t bang = values[0].find('!');
        // With no "!", bang is npos, so substr keeps the whole field as the module.
        p.module = TrimSpaces(values[0].substr(0, bang));
        if (bang != std::string::npos)
            p.gauge = TrimSpaces(values[0].substr(bang + 1));
        if (p.module.empty() || (bang != std::string::npos && p.gauge.empty()))
            return panel_->Problem(line, Format("%s takes %s: \"%s\" names no %s", key.c_str(), PlacementForm,
                                                values[0].c_str(),
                                                p.module.empty() ? "module" : "gauge after its '!'"));
        if (bang == std::string::npos)
            panel_->Warning(line, Format("%s names module %s without !GAUGE: a panel system takes its first gauge",
                                         key.c_str(), p.module.c_str()));
        struct Field {
            const char* name;
            int min;
            int* out;
        };
        // An empty field takes its default: 0 for X and Y, the size sized later for W and H.
        const Field fields[] = {{"X", -MaxPanelCoordinate, &p.x},
                                {"Y", -MaxPanelCoordinate, &p.y},
                                {"W", 0, &p.width},
                                {"H", 0, &p.height}};
        // Fields 1 to 4 of values map to fields[0] to fields[3]. A number out of range drops the
        // whole placement.
        for (size_t i = 1; i <= 4; ++i) {
            const Field& field = fields[i - 1];
            if (values[i].empty())
                continue;
            if (!ReadWholeNumber(values[i], {field.min, MaxPanelCoordinate}, field.out, Digits::Decimal))
                return panel_->Problem(line, Format("%s: %s \"%s\" is not a whole number from %d to %d", key.c_str(),
                                                    field.name, values[i].c_str(), field.min, MaxPanelCoordinate));
            // Only a W or H written as 0 marks the placement unseen; an empty field also leaves 0
            // but no mark. E.g. "a!b, 0, 0, 0" is unseen, and "a!b, 0, 0" is not.
            if (field.min == 0 && *field.out == 0)
                p.unseen = true;
        }
        p.parameters = values[5];
        panel_->placements.push_back(p);
    }

    // Each window section gets its title; each title needs its section.
    void MatchTitles()
    {
        // Titles match Window sections only, never virtual cockpits.
        for (const Title& title : titles_) {
            auto window = std::find_if(panel_->windows.begin(), panel_->windows.end(), [&](const PanelWindow& w) {
                return w.kind == PanelWindow::Window && w.number == title.number;
            });
            if (window == panel_->windows.end())
                panel_->Problem(title.line, Format("%s is listed, but there is no [%s] section",
                                                   NumberedName("Window", title.number).c_str(),
                                                   NumberedName("Window", title.number).c_str()));
            else
                window->title = title.text;
        }
        // Every Window without a title is reported. The message tells whether a titles section
        // existed at all.
        for (const PanelWindow& w : panel_->windows)
            if (w.kind == PanelWindow::Window &&
                std::none_of(titles_.begin(), titles_.end(), [&](const Title& t) { return t.number == w.number; }))
                panel_->Problem(w.line, has_titles_ ? Format("[%s] is never created: [Window Titles] does not list it",
                                                              w.name.c_str())
                                                     : Format("[%s] is never created: there is no [Window Titles] "
                                                              "section to list it",
                                                              w.name.c_str()));
    }

    // Panel systems look for window, virtual cockpit and gauge numbers from
    // the first up and stop at the first missing: whatever follows a gap
    // is never read.
    void CheckNumbersFollow()
    {
        // std::map keeps entries ordered by number, so CheckFollow sees numbers in ascending order
        // whatever their order in the file.
        std::map<int, int> titles, cockpits;
        for (const Title& t : titles_)
            titles.emplace(t.number, t.line);
        for (const PanelWindow& w : panel_->windows)
            if (w.kind == PanelWindow::VirtualCockpit)
                cockpits.emplace(w.number, w.line);
        CheckFollow(titles, 0, "Window", "the windows after it are never created", "[Window Titles] has no");
        CheckFollow(cockpits, 1, "VCockpit", "the virtual cockpits after it are never created", "there is no");
        // gauge_lines_ runs parallel to windows, so index i gives each window its own gauge
        // numbers.
        for (size_t i = 0; i < panel_->windows.size(); ++i)
            CheckFollow(gauge_lines_[i], 0, "gauge",
                        "the gauges after it in [" + panel_->windows[i].name + "] are never placed", "there is no");
    }

    void CheckFollow(const std::map<int, int>& lines, int first, const char* word, const std::string& lost,
                     const char* missing)
    {
        // Counts up from first and reports only the first gap, at the line of the number found
        // after it. E.g. gauges 00, 01 and 03: expected reaches 2, meets 3, and the problem names
        // gauge03 and the missing gauge02.
        int expected = first;
        for (const auto& [number, line] : lines) {
            if (number != expected)
                return panel_->Problem(line, Format("%s and %s: %s %s, and a panel system stops at the first "
                                                    "number missing",
                                                    NumberedName(word, number).c_str(), lost.c_str(), missing,
                                                    NumberedName(word, expected).c_str()));
            ++expected;
        }
    }

    // A window's pixels are its size_mm units; a virtual cockpit's
    // pixel_size and size_mm each stand for the other when one is missing.
    void SizeWindows()
    {
        // A Window's pixel size is always its size_mm. For a cockpit, a missing size_mm takes
        // pixel_size, and a missing pixel_size takes size_mm. E.g. pixel_size=512 alone gives 512
        // x 512 for both.
        for (PanelWindow& w : panel_->windows) {
            if (w.kind == PanelWindow::Window) {
                w.pixel_width = w.width;
                w.pixel_height = w.height;
            } else if (!w.width) {
                w.width = w.pixel_width;
                w.height = w.pixel_height;
            } else if (!w.pixel_width) {
                w.pixel_width = w.width;
                w.pixel_height = w.height;
            }
            // Newer-generation cockpits are exempt, as they are not drawn.
            if (!w.width && !w.newer_generation)
                panel_->Problem(w.line, w.kind == PanelWindow::Window
                                            ? "[" + w.name + "] has no size_mm=W,H, the units its gauges are placed in"
                                            : "[" + w.name + "] has neither size_mm=W,H nor pixel_size=W,H");
        }
    }

    PanelConfig* panel_;
    // Starts at None, so keys before the first header are reported.
    Section section_ = Section::None;
    std::string section_name_;  // as written
    std::map<std::string, int> first_line_of_section_, first_line_of_key_;  // by lower-case name
    std::vector<Title> titles_;
    bool has_titles_ = false;
    // Indexed the same as panel_->windows, one map added by each OpenWindow.
    std::vector<std::map<int, int>> gauge_lines_;  // each window's gauge numbers and their lines
};

bool IsWindowHeader(const std::string& line)
{
    // Unlike Header, this allows no text after "]". The name must read exactly as Window Titles,
    // WindowNN or VCockpitNN; misspelt numbers do not count.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    const std::string name = TrimSpaces(line.substr(1, line.size() - 2));
    int number;
    return SameIgnoringCase(name, "Window Titles") || ReadNumberedName(name, "Window", &number) == Numbered::Number ||
           ReadNumberedName(name, "VCockpit", &number) == Numbered::Number;
}

}  // namespace

void ParsePanelConfig(const std::string& path, const char* text, size_t size, PanelConfig* panel)
{
    *panel = PanelConfig();
    panel->path = path;
    Reader reader(panel);
    for (const TextLine& line : SplitLines(text, size))
        reader.Line(line);
    reader.Finish();
}

bool CheckPanelText(const std::string& path, const char* text, size_t size, std::string* error)
{
    const std::string_view all(text, size);
    // A file that starts with a UTF-16 byte order mark, in either byte order, is refused.
    if (all.starts_with("\xFF\xFE") || all.starts_with("\xFE\xFF")) {
        *error = path + ": a UTF-16 text file; gauge-host reads a panel configuration as a panel system does, in "
                        "ANSI or UTF-8: save it so";
        return false;
    }
    int number = 0;
    // Lines are counted the same way SplitLines counts them, so a NUL is reported at the line
    // number the parser would use.
    for (const std::string_view line : TextLines(all, LineEndsOf(all))) {
        ++number;
        if (line.find('\0') != std::string_view::npos) {
            *error = Format("%s:%d: a NUL byte: a panel configuration is text, and a panel system reads no further",
                            path.c_str(), number);
            return false;
        }
    }
    return true;
}

bool ReadPanelConfig(const std::string& path, PanelConfig* panel, std::string* error)
{
    std::vector<uint8_t> bytes;
    std::string why;
    // The size limit is applied while reading, and the reader's reason is appended to the message.
    if (!ReadFileBytes(path, MaxPanelFileBytes, &bytes, &why)) {
        *error = path + ": cannot read the panel configuration: " + why;
        return false;
    }
    const char* text = reinterpret_cast<const char*>(bytes.data());
    if (!CheckPanelText(path, text, bytes.size(), error))
        return false;
    ParsePanelConfig(path, text, bytes.size(), panel);
    return true;
}

bool FirstSectionIsWindow(const char* text, size_t size)
{
    // Input is capped at MaxPanelFileBytes. The first line left after comments are cut decides: it
    // must be a window or titles header.
    for (const TextLine& line : SplitLines(text, std::min(size, MaxPanelFileBytes)))
        if (!line.text.empty())
            return IsWindowHeader(line.text);
    return false;
}

bool IsPanelConfiguration(const std::string& path)
{
    // A file named panel.cfg, in any case, counts without being read. Otherwise only its first
    // PanelHeadBytes are read, so a failed read, or a first header beyond that, counts as not a
    // configuration.
    if (SameIgnoringCase(Utf8Of(PathFromUtf8(path).filename()), "panel.cfg"))
        return true;
    std::vector<uint8_t> head;
    std::string why;
    return ReadFileHead(path, PanelHeadBytes, &head, &why) &&
           FirstSectionIsWindow(reinterpret_cast<const char*>(head.data()), head.size());
}
