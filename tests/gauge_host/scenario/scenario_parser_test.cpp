// The scenario language: every command's good forms, and each kind of
// bad line with the exact error line it gives.
#include <gtest/gtest.h>

#include <string.h>

#include <fstream>
#include <functional>
#include <string>

#include "panel_interface/gauges.h"
#include "gauge_host/scenario/scenario_arguments.h"
#include "gauge_host/scenario/scenario_parser.h"
#include "tests/common/temp_folder.h"

namespace {

using C = ScenarioCommand;

// Every parse here is named t.scenario, the name each error line begins with, as in "t.scenario:3:
// usage: var N VALUE".
bool Parse(const std::string& text, Scenario* scenario, std::string* error)
{
    return ParseScenario(text.data(), text.size(), "t.scenario", scenario, error);
}

// The command's arguments as that kind, failing the case for another kind.
template <class Kind>
const Kind& As(const ScenarioCommand& c)
{
    // Returned when the command holds another kind: the EXPECT_NE has already failed the case, and
    // the caller's checks can still read the fields of a default value instead of dereferencing
    // null. One such value is kept per Kind for the whole run.
    static const Kind other{};
    const Kind* arguments = std::get_if<Kind>(&c.arguments);
    EXPECT_NE(arguments, nullptr) << "a command of another kind";
    return arguments ? *arguments : other;
}

// A line that must parse, and the checks to run on the command it gives.
struct GoodCase {
    const char* line;
    std::function<void(const ScenarioCommand&)> check;
};

TEST(ScenarioParser, GoodLines)
{
    // Numbers may be decimal or 0x hex, with a sign where the field allows one. frame 1000000 and
    // hold 3600 are the largest accepted, equal to MaxFrameCount and MaxHoldSeconds, and one more
    // is refused in the bad cases. A hex value for var is read as an integer, not a hex float:
    // 0x10 gives 16, and 0x1p3 is refused.
    const GoodCase cases[] = {
        {"var 558 0.45", [](const C& c) {
             EXPECT_EQ(As<C::SetVariable>(c).variable, 558u);
             EXPECT_DOUBLE_EQ(As<C::SetVariable>(c).value, 0.45);
         }},
        {"var 0x22E -1.5e-1", [](const C& c) {
             EXPECT_EQ(As<C::SetVariable>(c).variable, 558u);
             EXPECT_DOUBLE_EQ(As<C::SetVariable>(c).value, -0.15);
         }},
        {"var 0xFFFFFFFF +3", [](const C& c) {
             // 0xFFFFFFFF is the largest variable number, and a leading + is accepted on the
             // value.
             EXPECT_EQ(As<C::SetVariable>(c).variable, 0xFFFFFFFFu);
             EXPECT_EQ(As<C::SetVariable>(c).value, 3.0);
         }},
        {"var 1 0x10", [](const C& c) { EXPECT_EQ(As<C::SetVariable>(c).value, 16.0); }},
        {"frame", [](const C& c) { EXPECT_EQ(As<C::RunFrames>(c).count, 1); }},
        {"frame 18", [](const C& c) { EXPECT_EQ(As<C::RunFrames>(c).count, 18); }},
        {"frame 0x12", [](const C& c) { EXPECT_EQ(As<C::RunFrames>(c).count, 18); }},
        {"frame 1000000", [](const C& c) { EXPECT_EQ(As<C::RunFrames>(c).count, MaxFrameCount); }},
        {"click 450 300", [](const C& c) {
             EXPECT_EQ(As<C::Click>(c).at.x, 450);
             EXPECT_EQ(As<C::Click>(c).at.y, 300);
             // With no button word, the click is a left one.
             EXPECT_EQ(As<C::Click>(c).button, MouseButton::Left);
         }},
        {"click -5 +7 right", [](const C& c) {
             EXPECT_EQ(As<C::Click>(c).at.x, -5);
             EXPECT_EQ(As<C::Click>(c).at.y, 7);
             EXPECT_EQ(As<C::Click>(c).button, MouseButton::Right);
         }},
        {"click 0x12C 0 left", [](const C& c) {
             EXPECT_EQ(As<C::Click>(c).at.x, 300);
             EXPECT_EQ(As<C::Click>(c).button, MouseButton::Left);
         }},
        {"hold 100 200 1.5", [](const C& c) {
             EXPECT_EQ(As<C::Hold>(c).at.x, 100);
             EXPECT_EQ(As<C::Hold>(c).at.y, 200);
             EXPECT_EQ(As<C::Hold>(c).seconds, 1.5);
         }},
        {"hold 1 1 3600", [](const C& c) { EXPECT_EQ(As<C::Hold>(c).seconds, MaxHoldSeconds); }},
        {"expect event 0x000100E4 -3000", [](const C& c) {
             EXPECT_EQ(As<C::ExpectEvent>(c).event, 0x000100E4u);
             EXPECT_EQ(As<C::ExpectEvent>(c).value, -3000);
         }},
        {"expect event 65764 0xFFFFC180", [](const C& c) {
             // 65764 is 0x100E4, and 0xFFFFC180 read as a signed 32-bit number is -(0x100000000 -
             // 0xFFFFC180) = -0x3E80 = -16000.
             EXPECT_EQ(As<C::ExpectEvent>(c).event, 0x000100E4u);
             EXPECT_EQ(As<C::ExpectEvent>(c).value, -16000) << "a 32-bit pattern is the signed value";
         }},
        {"expect event 1 -2147483648", [](const C& c) { EXPECT_EQ(As<C::ExpectEvent>(c).value, INT32_MIN); }},
        {"expect event 1 0x7FFFFFFF", [](const C& c) { EXPECT_EQ(As<C::ExpectEvent>(c).value, INT32_MAX); }},
        {"expect no-event", [](const C& c) { EXPECT_TRUE(c.Is<C::ExpectNoEvent>()); }},
        {"expect readout right \" 18\"", [](const C& c) {
             // The readout word is kept as written, whether left, right or a dotted place such as
             // 1.10.2; its text must be quoted.
             EXPECT_EQ(As<C::ExpectReadout>(c).readout, "right");
             EXPECT_EQ(As<C::ExpectReadout>(c).text, " 18");
         }},
        {"expect readout 1.10.2 \"7\"", [](const C& c) {
             EXPECT_EQ(As<C::ExpectReadout>(c).readout, "1.10.2");
             EXPECT_EQ(As<C::ExpectReadout>(c).text, "7");
         }},
        {"expect readout left \"\"", [](const C& c) {
             EXPECT_EQ(As<C::ExpectReadout>(c).readout, "left");
             // An empty quoted text is a valid readout text.
             EXPECT_EQ(As<C::ExpectReadout>(c).text, "");
         }},
        {"expect knob -18.5", [](const C& c) { EXPECT_EQ(As<C::ExpectKnob>(c).degrees, -18.5); }},
        {"expect tooltip \"say \\\"trim\\\" \\\\ done # not a comment\"", [](const C& c) {
             EXPECT_EQ(As<C::ExpectTooltip>(c).text, "say \"trim\" \\ done # not a comment");
         }},
        {"expect tooltip \"a \\n b\"", [](const C& c) {
             EXPECT_EQ(As<C::ExpectTooltip>(c).text, "a \\n b") << "other backslashes stay as they are";
         }},
        {"expect cursor 299 0 down", [](const C& c) {
             EXPECT_EQ(As<C::ExpectCursor>(c).at.x, 299);
             // The cursor words down, up and none map to the panel interface's CURSOR_ constants.
             EXPECT_EQ(As<C::ExpectCursor>(c).cursor, CURSOR_DOWN_ARROW);
         }},
        {"expect cursor 300 0 up", [](const C& c) { EXPECT_EQ(As<C::ExpectCursor>(c).cursor, CURSOR_UP_ARROW); }},
        {"expect cursor 700 0 none", [](const C& c) { EXPECT_EQ(As<C::ExpectCursor>(c).cursor, CURSOR_NONE); }},
        {"snapshot shots/a.png", [](const C& c) { EXPECT_EQ(As<C::Snapshot>(c).file, "shots/a.png"); }},
        {"snapshot \"with space.png\"", [](const C& c) { EXPECT_EQ(As<C::Snapshot>(c).file, "with space.png"); }},
        {"expect snapshot refs/zero.png", [](const C& c) {
             EXPECT_EQ(As<C::ExpectSnapshot>(c).reference, "refs/zero.png");
             // Tolerance and allowed pixels are 0 when left out.
             EXPECT_EQ(As<C::ExpectSnapshot>(c).tolerance, 0);
             EXPECT_EQ(As<C::ExpectSnapshot>(c).allowed_pixels, 0);
         }},
        {"expect snapshot a.png 3", [](const C& c) {
             EXPECT_EQ(As<C::ExpectSnapshot>(c).tolerance, 3);
             EXPECT_EQ(As<C::ExpectSnapshot>(c).allowed_pixels, 0);
         }},
        {"expect snapshot a.png 255 0x10", [](const C& c) {
             EXPECT_EQ(As<C::ExpectSnapshot>(c).tolerance, 255);
             EXPECT_EQ(As<C::ExpectSnapshot>(c).allowed_pixels, 16);
         }},
        {"\t click  10\t20   # a comment after the command", [](const C& c) {
             // Words are split on any run of spaces and tabs, leading blanks are skipped, and an
             // unquoted # ends the line. The next two cases show that # needs no space before it
             // and a quote needs none after the command word.
             EXPECT_EQ(As<C::Click>(c).at.y, 20);
         }},
        {"frame 2#comment straight after", [](const C& c) { EXPECT_EQ(As<C::RunFrames>(c).count, 2); }},
        {"expect tooltip\"glued\"", [](const C& c) { EXPECT_EQ(As<C::ExpectTooltip>(c).text, "glued"); }},
    };
    for (const GoodCase& c : cases) {
        // A frame first, so a snapshot line has something to write.
        const std::string text = std::string("frame\n") + c.line + "\n";
        Scenario scenario;
        std::string error;
        ASSERT_TRUE(Parse(text, &scenario, &error)) << "case " << c.line << ": " << error;
        // An ASSERT here ends the whole test, so after one failure the later cases go unchecked.
        ASSERT_EQ(scenario.commands.size(), 2u) << "case " << c.line;
        EXPECT_EQ(scenario.commands[1].line, 2) << "case " << c.line;
        // Placed after the asserts, so failures inside the check name their case.
        SCOPED_TRACE(std::string("case ") + c.line);
        c.check(scenario.commands[1]);
    }
}

TEST(ScenarioParser, BlankLinesCommentsAndLineEndings)
{
    const std::string text = "# a scenario\r\n\r\n   \nframe 3\r\n\t# indented comment\nvar 1 2";
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(Parse(text, &scenario, &error)) << error;
    EXPECT_EQ(scenario.file, "t.scenario");
    ASSERT_EQ(scenario.commands.size(), 2u);
    EXPECT_EQ(scenario.commands[0].line, 4);
    EXPECT_EQ(As<C::RunFrames>(scenario.commands[0]).count, 3);
    EXPECT_EQ(scenario.commands[1].line, 6) << "the last line needs no newline";
    // The same Scenario that held two commands comes back empty, so a parse replaces what the
    // output held rather than adding to it.
    ASSERT_TRUE(Parse("", &scenario, &error));
    EXPECT_TRUE(scenario.commands.empty());
}

struct BadCase {
    const char* text;
    const char* error;
};

// The error is the whole line, file:line: message, with no newline at its end.
void ExpectRefused(const std::string& text, const std::string& error_line)
{
    Scenario scenario;
    std::string error;
    EXPECT_FALSE(Parse(text, &scenario, &error)) << "case " << text;
    EXPECT_EQ(error, error_line) << "case " << text;
}

TEST(ScenarioParser, BadLinesGiveTheirExactError)
{
    // A wrong word count gives the command's usage line, and a bad word is echoed back in the
    // message. Numbers that are out of range, too long to hold or half-formed (0x, -, 2.5) all get
    // the same range message rather than overflowing.
    const BadCase cases[] = {
        {"fly 1 2", "t.scenario:1: unknown command 'fly' (var, frame, click, hold, expect, snapshot)"},
        {"\"frame\"", "t.scenario:1: a line starts with a command, not a quoted text"},
        {"frame\n\nvar 558", "t.scenario:3: usage: var N VALUE"},
        {"var 558 1 2", "t.scenario:1: usage: var N VALUE"},
        {"var x 1", "t.scenario:1: variable 'x' is not a number from 0 to 0xFFFFFFFF"},
        {"var -1 1", "t.scenario:1: variable '-1' is not a number from 0 to 0xFFFFFFFF"},
        {"var 0x100000000 1", "t.scenario:1: variable '0x100000000' is not a number from 0 to 0xFFFFFFFF"},
        {"var 558 0.4.5", "t.scenario:1: value '0.4.5' is not a number"},
        {"var 558 nan", "t.scenario:1: value 'nan' is not a number"},
        {"var 558 1e999", "t.scenario:1: value '1e999' is not a number"},
        {"var 558 0x1p3", "t.scenario:1: value '0x1p3' is not a number"},
        {"var 558 \"1\"", "t.scenario:1: value '1' is not a number"},
        {"frame 1 2", "t.scenario:1: usage: frame [COUNT]"},
        {"frame 0", "t.scenario:1: frame count '0' is not a whole number from 1 to 1000000"},
        {"frame -3", "t.scenario:1: frame count '-3' is not a whole number from 1 to 1000000"},
        {"frame 1000001", "t.scenario:1: frame count '1000001' is not a whole number from 1 to 1000000"},
        {"frame 99999999999999999999", "t.scenario:1: frame count '99999999999999999999' is not a whole number "
                                       "from 1 to 1000000"},
        {"frame 2.5", "t.scenario:1: frame count '2.5' is not a whole number from 1 to 1000000"},
        {"frame 0x", "t.scenario:1: frame count '0x' is not a whole number from 1 to 1000000"},
        {"frame -", "t.scenario:1: frame count '-' is not a whole number from 1 to 1000000"},
        {"click 10", "t.scenario:1: usage: click X Y [left|right]"},
        {"click 10 20 left 5", "t.scenario:1: usage: click X Y [left|right]"},
        {"click 10 2O", "t.scenario:1: point '10 2O' is not two whole numbers of face pixels"},
        {"click 1.5 2", "t.scenario:1: point '1.5 2' is not two whole numbers of face pixels"},
        {"click 100001 2", "t.scenario:1: point '100001 2' is not two whole numbers of face pixels"},
        {"click 10 20 middle", "t.scenario:1: 'middle' should be left or right"},
        {"click 10 20 \"left\"", "t.scenario:1: \"left\" should be left or right"},
        {"hold 10 20", "t.scenario:1: usage: hold X Y SECONDS"},
        {"hold 10 20 0", "t.scenario:1: hold time '0' is not a number of seconds above 0, at most 3600"},
        {"hold 10 20 -1", "t.scenario:1: hold time '-1' is not a number of seconds above 0, at most 3600"},
        {"hold 10 20 3600.5", "t.scenario:1: hold time '3600.5' is not a number of seconds above 0, at most 3600"},
        {"hold 10 20 1e300", "t.scenario:1: hold time '1e300' is not a number of seconds above 0, at most 3600"},
        {"hold 10 20 soon", "t.scenario:1: hold time 'soon' is not a number of seconds above 0, at most 3600"},
        {"expect", "t.scenario:1: usage: expect event|no-event|readout|knob|tooltip|cursor|snapshot ..."},
        {"expect weather", "t.scenario:1: unknown expectation 'weather' (event, no-event, readout, knob, tooltip, "
                           "cursor, snapshot)"},
        {"expect event 0x000100E4", "t.scenario:1: usage: expect event EVENT VALUE"},
        {"expect event 1 2 3", "t.scenario:1: usage: expect event EVENT VALUE"},
        {"expect event -1 0", "t.scenario:1: event '-1' is not a number from 0 to 0xFFFFFFFF"},
        {"expect event 1 0x100000000", "t.scenario:1: event value '0x100000000' is not a 32-bit number"},
        {"expect event 1 -2147483649", "t.scenario:1: event value '-2147483649' is not a 32-bit number"},
        {"expect event 1 1.5", "t.scenario:1: event value '1.5' is not a 32-bit number"},
        {"expect no-event 0", "t.scenario:1: usage: expect no-event"},
        {"expect readout right", "t.scenario:1: usage: expect readout left|right|PLACE \"TEXT\" [in gaugeNN|in X Y]"},
        {"expect readout 0.1 \"1\"", "t.scenario:1: '0.1' should be left or right"},
        {"expect readout 1. \"1\"", "t.scenario:1: '1.' should be left or right"},
        {"expect readout \"1.1\" \"1\"", "t.scenario:1: \"1.1\" should be left or right"},
        {"expect readout centre \"1\"", "t.scenario:1: 'centre' should be left or right"},
        {"expect readout right 18", "t.scenario:1: the readout's text must be in double quotes, as in \"18\""},
        {"expect readout right \" 18", "t.scenario:1: text has no closing quote"},
        {"expect readout right \" 18\\\"", "t.scenario:1: text has no closing quote"},
        {"expect knob", "t.scenario:1: usage: expect knob DEGREES [in gaugeNN|in X Y]"},
        {"expect knob ten", "t.scenario:1: knob value 'ten' is not a number"},
        {"expect tooltip", "t.scenario:1: usage: expect tooltip \"TEXT\" [in gaugeNN|in X Y]"},
        {"expect tooltip \"a\" \"b\"", "t.scenario:1: usage: expect tooltip \"TEXT\" [in gaugeNN|in X Y]"},
        {"expect tooltip Torque", "t.scenario:1: the tooltip must be in double quotes, as in \"Torque\""},
        {"expect cursor 1 1", "t.scenario:1: usage: expect cursor X Y up|down|none [in gaugeNN|in X Y]"},
        {"expect cursor 1 1 sideways", "t.scenario:1: cursor 'sideways' should be up, down or none"},
        {"expect cursor 1 1 \"up\"", "t.scenario:1: cursor \"up\" should be up, down or none"},
        {"expect \"no-event\"", "t.scenario:1: unknown expectation \"no-event\" (event, no-event, readout, knob, "
                                "tooltip, cursor, snapshot)"},
        {"expect cursor x 1 up", "t.scenario:1: point 'x 1' is not two whole numbers of face pixels"},
        {"frame\nsnapshot", "t.scenario:2: usage: snapshot FILE.png"},
        {"frame\nsnapshot a.bmp", "t.scenario:2: snapshot file 'a.bmp' should end in .png"},
        {"frame\nsnapshot .png", "t.scenario:2: snapshot file '.png' should end in .png"},
        {"frame\nsnapshot ../a.png", "t.scenario:2: snapshot file '../a.png' would be written outside --out: give a name inside it"},
        {"frame\nsnapshot a/../../a.png", "t.scenario:2: snapshot file 'a/../../a.png' would be written outside --out: give a name inside it"},
        {"frame\nsnapshot /tmp/a.png", "t.scenario:2: snapshot file '/tmp/a.png' would be written outside --out: give a name inside it"},
        {"frame\nsnapshot \\\\server\\a.png", "t.scenario:2: snapshot file '\\\\server\\a.png' would be written outside --out: give a name inside it"},
        {"frame\nsnapshot C:a.png", "t.scenario:2: snapshot file 'C:a.png' would be written outside --out: give a name inside it"},
        {"var 1 1\nsnapshot a.png", "t.scenario:2: snapshot before any frame was drawn (run 'frame' first)"},
        {"frame\nexpect snapshot", "t.scenario:2: usage: expect snapshot FILE.png [TOLERANCE [PIXELS]]"},
        {"frame\nexpect snapshot a.png 1 2 3", "t.scenario:2: usage: expect snapshot FILE.png [TOLERANCE [PIXELS]]"},
        {"frame\nexpect snapshot a.bmp", "t.scenario:2: snapshot file 'a.bmp' should end in .png"},
        {"frame\nexpect snapshot a.png 256", "t.scenario:2: tolerance '256' is not a whole number from 0 to 255"},
        {"frame\nexpect snapshot a.png -1", "t.scenario:2: tolerance '-1' is not a whole number from 0 to 255"},
        {"frame\nexpect snapshot a.png 1.5", "t.scenario:2: tolerance '1.5' is not a whole number from 0 to 255"},
        {"frame\nexpect snapshot a.png 0 many", "t.scenario:2: pixel count 'many' is not a whole number from 0 up"},
        {"frame\nexpect snapshot a.png 0 -4", "t.scenario:2: pixel count '-4' is not a whole number from 0 up"},
        {"expect snapshot a.png", "t.scenario:1: snapshot before any frame was drawn (run 'frame' first)"},
        {"frame\nframe oops\nfly", "t.scenario:2: frame count 'oops' is not a whole number from 1 to 1000000"},
    };
    for (const BadCase& c : cases)
        ExpectRefused(c.text, c.error);
}

TEST(ScenarioParser, NulByteIsNotText)
{
    // sizeof text - 1 passes the embedded NUL as data while dropping the array's final NUL; a
    // length from strlen would stop before it, at "fr".
    const char text[] = "frame\nfr\0me\n";
    Scenario scenario;
    std::string error;
    EXPECT_FALSE(ParseScenario(text, sizeof text - 1, "t.scenario", &scenario, &error));
    EXPECT_EQ(error, "t.scenario:2: a NUL byte: this is not a text file");
}

// Old Mac files end their lines in CR alone; files saved on Windows often
// start with a UTF-8 byte order mark. Both read as any other scenario, line
// by line: a CR-only file is no longer one comment line that checks nothing.
TEST(ScenarioParser, EveryLineEndAndAByteOrderMark)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CR alone", "# a scenario\rframe 3\r\rvar 1 2\r"},
        {"CR LF", "# a scenario\r\nframe 3\r\n\r\nvar 1 2\r\n"},
        {"mixed", "# a scenario\nframe 3\r\rvar 1 2"},
        {"byte order mark", "\xEF\xBB\xBF# a scenario\nframe 3\n\nvar 1 2\n"},
        {"byte order mark, CR alone", "\xEF\xBB\xBF" "frame 3\r\r\rvar 1 2"},
    };
    for (const auto& c : cases) {
        Scenario scenario;
        std::string error;
        ASSERT_TRUE(Parse(c.text, &scenario, &error)) << c.what << ": " << error;
        ASSERT_EQ(scenario.commands.size(), 2u) << c.what;
        EXPECT_EQ(scenario.commands[0].line, c.text.find('#') == std::string::npos ? 1 : 2) << c.what;
        EXPECT_EQ(As<C::RunFrames>(scenario.commands[0]).count, 3) << c.what;
        EXPECT_EQ(scenario.commands[1].line, 4) << c.what;
    }
}

// What the scenario said comes back in a message printable, with nothing
// hidden, and cut short.
// A line that reads a gauge may end in the placement it means, by its key
// (in any case, as a panel system reads keys) or by a window point; no
// other line may, and a name is one of the two forms.
TEST(ScenarioParser, ALineThatReadsAGaugeMayNameItsPlacement)
{
    // The placement each line names: a key as written with the flag false, or a window point with
    // the flag true; an empty value means the line has no in.
    const struct {
        const char* line;
        PlacementName in;
    } named[] = {
        {"expect knob 18", {}},
        {"expect knob 18 in gauge01", {"gauge01", false, {}}},
        {"expect readout right \" in \" in Gauge12", {"Gauge12", false, {}}},
        {"expect tooltip \"t\" in 120 +40", {"", true, {120, 40}}},
        {"expect cursor 450 300 up in gauge00", {"gauge00", false, {}}},
        {"expect cursor 450 300 up in -1 0x10", {"", true, {-1, 16}}},
    };
    for (const auto& c : named) {
        Scenario scenario;
        std::string error;
        ASSERT_TRUE(Parse(c.line, &scenario, &error)) << c.line << ": " << error;
        EXPECT_TRUE(scenario.commands[0].in == c.in) << c.line;
    }
    Scenario quoted;
    std::string error;
    // A quoted " in " is the text's; only an unquoted in after the command's own words starts a
    // placement.
    ASSERT_TRUE(Parse("expect readout right \" in \" in gauge01", &quoted, &error)) << error;
    EXPECT_EQ(As<C::ExpectReadout>(quoted.commands[0]).text, " in ") << "a quoted in is the text's";
    // in must be followed by one gaugeNN word, with digits after gauge, or by two numbers. event
    // and click take no placement, so an in there is just too many words and gives their usage
    // line.
    const BadCase cases[] = {
        {"expect knob 18 in", "t.scenario:1: 'in' takes a placement's gaugeNN or a window point X Y"},
        {"expect knob 18 in knob", "t.scenario:1: 'in' takes a placement's gaugeNN or a window point X Y, not 'knob'"},
        {"expect knob 18 in gauge", "t.scenario:1: 'in' takes a placement's gaugeNN or a window point X Y, not "
                                    "'gauge'"},
        {"expect knob 18 in gauge1x", "t.scenario:1: 'in' takes a placement's gaugeNN or a window point X Y, not "
                                      "'gauge1x'"},
        {"expect knob 18 in \"gauge01\"", "t.scenario:1: 'in' takes a placement's gaugeNN or a window point X Y, "
                                           "not \"gauge01\""},
        {"expect knob 18 in 1 2 3", "t.scenario:1: 'in' takes a placement's gaugeNN or a window point X Y, not 3 "
                                    "words"},
        {"expect knob 18 in 1 x", "t.scenario:1: point '1 x' is not two whole numbers of face pixels"},
        {"expect knob in gauge01", "t.scenario:1: usage: expect knob DEGREES [in gaugeNN|in X Y]"},
        {"expect event 1 2 in gauge01", "t.scenario:1: usage: expect event EVENT VALUE"},
        {"click 1 2 in gauge01", "t.scenario:1: usage: click X Y [left|right]"},
    };
    for (const BadCase& c : cases)
        ExpectRefused(c.text, c.error);
}

// Bytes outside printable ASCII come back as \xHH, so an escape sequence or a bell in the file is
// printed as text, and a byte order mark past the start shows as its three bytes.
TEST(ScenarioParser, EchoedInputIsPrintableAndShort)
{
    const BadCase cases[] = {
        {"frame\n\xEF\xBB\xBF" "frame",
         "t.scenario:2: unknown command '\\xEF\\xBB\\xBFframe' (var, frame, click, hold, expect, snapshot)"},
        {"fly\x1B[2J 1", "t.scenario:1: unknown command 'fly\\x1B[2J' (var, frame, click, hold, expect, snapshot)"},
        {"expect \"\x07\"", "t.scenario:1: unknown expectation \"\\x07\" (event, no-event, readout, knob, tooltip, "
                             "cursor, snapshot)"},
        {"var 558 1\x9B", "t.scenario:1: value '1\\x9B' is not a number"},
    };
    for (const BadCase& c : cases)
        ExpectRefused(c.text, c.error);
    // A word longer than 60 characters is cut to its first 60 plus "...": here 1 << 20 = 1,048,576
    // sevens give a message of bounded length.
    ExpectRefused("frame " + std::string(1 << 20, '7') + "\n",
                  "t.scenario:1: frame count '" + std::string(60, '7') + "...' is not a whole number from 1 to 1000000");
}

// A scenario file is read only up to its bound, and one line says why it
// is refused.
TEST(ScenarioParser, ScenarioFilesReadWithABound)
{
    TempFolder temp;
    const std::string good = temp.PathOf("good.scenario"), large = temp.PathOf("large.scenario");
    const std::string none = temp.PathOf("none.scenario");
    // A file of exactly MaxScenarioBytes is read whole; one byte more is refused, with 10 MiB
    // named in the message.
    std::ofstream(good) << std::string(MaxScenarioBytes, '#');
    std::ofstream(large) << std::string(MaxScenarioBytes + 1, '#');
    std::vector<uint8_t> text;
    std::string error;
    EXPECT_TRUE(ReadScenarioFile(good, &text, &error)) << error;
    EXPECT_EQ(text.size(), MaxScenarioBytes);
    EXPECT_FALSE(ReadScenarioFile(large, &text, &error));
    EXPECT_EQ(error, large + ": cannot read the scenario: larger than 10 MiB");
    EXPECT_FALSE(ReadScenarioFile(none, &text, &error));
    // A missing file reports the system's error text after the path.
    EXPECT_EQ(error, none + ": cannot read the scenario: No such file or directory");
}

TEST(ScenarioParser, QuotedTextReadsBack)
{
    // Each text is quoted with QuoteScenarioText and parsed back, so quotes, backslashes
    // (including a backslash right before a quote) and # must all come through unchanged.
    for (const std::string text : {"", " 18", "say \"trim\"", "back\\slash \\\"", "# not a comment"}) {
        Scenario scenario;
        std::string error;
        ASSERT_TRUE(Parse("expect tooltip " + QuoteScenarioText(text), &scenario, &error)) << text << ": " << error;
        EXPECT_EQ(As<C::ExpectTooltip>(scenario.commands[0]).text, text);
    }
}

}  // namespace
