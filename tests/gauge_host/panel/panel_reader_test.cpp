// The panel configuration reader: what it reads of good lines -- comments,
// case, spaces, CRLF, a byte order mark, every form builders write -- and
// each kind of bad line with the exact problem or warning line it gives.
#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <string>
#include <vector>

#include "gauge_host/panel/panel_reader.h"
#include "tests/common/temp_folder.h"

namespace {

// Parses the text as file "t.cfg", the name every expected problem line begins with;
// ParsePanelConfig's result is not checked here, only the problems it records in the panel.
PanelConfig Parse(const std::string& text)
{
    PanelConfig panel;
    ParsePanelConfig("t.cfg", text.data(), text.size(), &panel);
    return panel;
}

// Each problem's line; a warning's begins "warning ".
std::vector<std::string> ProblemLines(const PanelConfig& panel)
{
    std::vector<std::string> lines;
    for (const PanelProblem& problem : panel.problems)
        lines.push_back((problem.warning ? "warning " : "") + ProblemLine(panel, problem));
    return lines;
}

// Lines 1 to 4: one good window; a case's own lines start at line 5.
const std::string Window00 = "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=1024,768\n";

TEST(PanelReader, ReadsWindowsAndPlacements)
{
    const std::string text =
        "\xEF\xBB\xBF// a builder's panel\r\n"
        "[WINDOW TITLES]\r\n"
        "window00 = Main Panel ; the first\r\n"
        "Window01=GPS\r\n"
        "\r\n"
        "[window00]\r\n"
        "Size_MM = 1024 , 768\r\n"
        "FILE=Panel.bmp\r\n"
        "position=7\r\n"
        "visible = 1 // shown at start\r\n"
        "GAUGE00= ZARO!TIY ,10, 20 , 200\r\n"
        "gauge01=ZARO!TIY,300,20,100,90\r\n"
        "[Window01]\r\n"
        "size_mm=300,200\r\n"
        "background_color=10, 20 ,30\r\n"
        "gauge00=ZARO,0,0\r\n"
        "[Views]\r\n"
        "anything=at all\r\n"
        "[VCockpit01]\r\n"
        "size_mm=512,256\r\n"
        "pixel_size=1024,512\r\n"
        "texture=$VC01\r\n"
        "gauge00=ZARO!TIY,0,0,100";
    const PanelConfig panel = Parse(text);
    // The only problem is the warning for the module named without !GAUGE; the lines under [Views]
    // give none.
    EXPECT_EQ(ProblemLines(panel),
              std::vector<std::string>{"warning t.cfg:16: gauge00 names module ZARO without !GAUGE: a panel system "
                                       "takes its first gauge"});
    // The two titled windows and the virtual cockpit; [Views] makes no window.
    ASSERT_EQ(panel.windows.size(), 3u);

    const PanelWindow& main = panel.windows[0];
    EXPECT_EQ(main.kind, PanelWindow::Window);
    // The name is kept as "Window00" though its header was written "[window00]". The title loses
    // its spaces and its "; the first" comment.
    EXPECT_EQ(main.name, "Window00");
    EXPECT_EQ(main.title, "Main Panel");
    EXPECT_EQ(main.line, 6);
    EXPECT_EQ(main.width, 1024);
    EXPECT_EQ(main.height, 768);
    // With no pixel_size, the window's pixel size is its size_mm.
    EXPECT_EQ(main.pixel_width, 1024);
    EXPECT_EQ(main.pixel_height, 768);
    EXPECT_EQ(main.file, "Panel.bmp");
    EXPECT_EQ(main.file_line, 8);
    // Keys the reader does not act on are kept as settings in the order written, each with its
    // value and line; visible's "// shown at start" is not part of its value.
    ASSERT_EQ(main.settings.size(), 2u);
    EXPECT_EQ(main.settings[0].key, "position");
    EXPECT_EQ(main.settings[0].value, "7");
    EXPECT_EQ(main.settings[0].line, 9);
    EXPECT_EQ(main.settings[1].key, "visible");
    EXPECT_EQ(main.settings[1].value, "1");

    const PanelWindow& gps = panel.windows[1];
    EXPECT_EQ(gps.title, "GPS");
    EXPECT_EQ(gps.number, 1);
    EXPECT_EQ(gps.file, "");
    // The three colour numbers are read despite the spaces around them.
    EXPECT_EQ(gps.background, (RgbColour{10, 20, 30}));

    const PanelWindow& cockpit = panel.windows[2];
    EXPECT_EQ(cockpit.kind, PanelWindow::VirtualCockpit);
    EXPECT_EQ(cockpit.name, "VCockpit01");
    EXPECT_EQ(cockpit.width, 512);
    EXPECT_EQ(cockpit.pixel_width, 1024);
    EXPECT_EQ(cockpit.pixel_height, 512);
    EXPECT_EQ(cockpit.texture, "$VC01");
    // A section without background_color reads as black.
    EXPECT_EQ(cockpit.background, (RgbColour{0, 0, 0}));

    // Two placements in Window00, one in Window01 and one in VCockpit01, in file order.
    ASSERT_EQ(panel.placements.size(), 4u);
    const PanelPlacement& first = panel.placements[0];
    // A placement's window is an index into panel.windows.
    EXPECT_EQ(first.window, 0u);
    // The key is kept as written, in capitals.
    EXPECT_EQ(first.key, "GAUGE00");
    EXPECT_EQ(first.line, 11);
    EXPECT_EQ(first.module, "ZARO");
    EXPECT_EQ(first.gauge, "TIY");
    // Three numbers after the name give x, y and W; H is 0 when not given.
    EXPECT_EQ((PanelBox{first.x, first.y, first.width, first.height}), (PanelBox{10, 20, 200, 0}));
    const PanelPlacement& second = panel.placements[1];
    EXPECT_EQ((PanelBox{second.x, second.y, second.width, second.height}), (PanelBox{300, 20, 100, 90}));
    EXPECT_EQ(panel.placements[2].window, 1u);
    EXPECT_EQ(panel.placements[2].module, "ZARO");
    EXPECT_EQ(panel.placements[2].gauge, "");  // the module's first gauge
    EXPECT_EQ(panel.placements[3].window, 2u);
}

// A virtual cockpit given only one of its sizes takes the other from it, and that is no problem.
TEST(PanelReader, VirtualCockpitSizesStandForEachOther)
{
    const PanelConfig pixels_only = Parse("[VCockpit01]\npixel_size=256,128\n");
    EXPECT_EQ(pixels_only.windows[0].width, 256);
    EXPECT_EQ(pixels_only.windows[0].height, 128);
    const PanelConfig units_only = Parse("[VCockpit01]\nsize_mm=300,200\n");
    EXPECT_EQ(units_only.windows[0].pixel_width, 300);
    EXPECT_EQ(units_only.windows[0].pixel_height, 200);
    EXPECT_TRUE(pixels_only.problems.empty() && units_only.problems.empty());
}

// The text parsed and each problem line it must give, in order.
struct ProblemCase {
    std::string text;
    std::vector<std::string> problems;
};

TEST(PanelReader, EachProblemIsOneLineOnItsLine)
{
    const ProblemCase cases[] = {
        // malformed lines
        {Window00 + "gauge00 ZARO!TIY", {"t.cfg:5: neither a [section] header nor a key=value line: \"gauge00 ZARO!TIY\""}},
        {Window00 + "=5", {"t.cfg:5: a value with no key before its '=': \"=5\""}},
        {Window00 + "[Window01", {"t.cfg:5: a [section] header without its closing ']': \"[Window01\""}},
        {Window00 + "[Window01] x", {"t.cfg:5: text after a [section] header's ']': \"[Window01] x\""}},
        {"size_mm=1,1\n" + Window00, {"t.cfg:1: size_mm comes before any [section]; a panel system reads it in none"}},
        // malformed numbers
        {Window00 + "gauge00=ZARO!TIY, 1O, 10",
         {"t.cfg:5: gauge00: X \"1O\" is not a whole number from -100000 to 100000"}},
        {Window00 + "gauge00=ZARO!TIY, 10, 10.5", {"t.cfg:5: gauge00: Y \"10.5\" is not a whole number from -100000 to 100000"}},
        {Window00 + "gauge00=ZARO!TIY, 10, 10, 20, 0x10",
         {"t.cfg:5: gauge00: H \"0x10\" is not a whole number from 0 to 100000"}},
        {Window00 + "gauge00=ZARO!TIY, 10, 10, 200000",
         {"t.cfg:5: gauge00: W \"200000\" is not a whole number from 0 to 100000"}},
        {Window00 + "gauge00=ZARO!TIY, -1, 2, -3", {"t.cfg:5: gauge00: W \"-3\" is not a whole number from 0 to 100000"}},
        {Window00 + "gauge00=ZARO!TIY, 10, 1 0", {"t.cfg:5: gauge00: Y \"1 0\" is not a whole number from -100000 to 100000"}},
        {Window00 + "gauge00=!TIY, 1, 2",
         {"t.cfg:5: gauge00 takes MODULE!GAUGE[, X, Y[, W[, H[, PARAMETERS]]]]: \"!TIY\" names no module"}},
        {Window00 + "gauge00=ZARO!, 1, 2",
         {"t.cfg:5: gauge00 takes MODULE!GAUGE[, X, Y[, W[, H[, PARAMETERS]]]]: \"ZARO!\" names no gauge after its "
          "'!'"}},
        {Window00 + "gauge00=ZARO, 1, 2",
         {"warning t.cfg:5: gauge00 names module ZARO without !GAUGE: a panel system takes its first gauge"}},
        {Window00 + "size_mm=1024",
         {"warning t.cfg:5: size_mm again in [Window00] (first on line 4): a panel system reads only the first"}},
        {"[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=1024 768",
         {"t.cfg:3: [Window00] has no size_mm=W,H, the units its gauges are placed in",
          "t.cfg:4: size_mm takes W[,H], whole numbers from 1 to 8192, not \"1024 768\""}},
        {"[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=1024,768,1",
         {"t.cfg:3: [Window00] has no size_mm=W,H, the units its gauges are placed in",
          "t.cfg:4: size_mm takes W[,H], whole numbers from 1 to 8192, not \"1024,768,1\""}},
        {"[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=1024",
         {"t.cfg:3: [Window00] gives size_mm=W alone, and without a background bitmap (file=) there is no height to "
          "take"}},
        {"[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=0,0",
         {"t.cfg:3: [Window00] has no size_mm=W,H, the units its gauges are placed in",
          "t.cfg:4: size_mm takes W[,H], whole numbers from 1 to 8192, not \"0,0\""}},
        {"[VCockpit01]\npixel_size=9000,10",
         {"t.cfg:1: [VCockpit01] has neither size_mm=W,H nor pixel_size=W,H",
          "t.cfg:2: pixel_size takes W[,H], whole numbers from 1 to 8192, not \"9000,10\""}},
        {Window00 + "background_color=255,0,256",
         {"t.cfg:5: background_color takes R,G,B, whole numbers from 0 to 255, not \"255,0,256\""}},
        {Window00 + "file=", {"t.cfg:5: file= names no background bitmap"}},
        // two placements with one number
        {Window00 + "gauge00=ZARO!TIY,0,0\nGauge00=ZARO!TIY,100,0",
         {"warning t.cfg:6: Gauge00 again in [Window00] (first on line 5): a panel system reads only the first"}},
        // numbers skipped
        {"[Window Titles]\nWindow00=Main\nWindow02=Radio\n[Window00]\nsize_mm=10,10\n[Window02]\nsize_mm=10,10",
         {"t.cfg:3: Window02 and the windows after it are never created: [Window Titles] has no Window01, and a "
          "panel system stops at the first number missing"}},
        {"[Window Titles]\nWindow01=Main\n[Window01]\nsize_mm=10,10",
         {"t.cfg:2: Window01 and the windows after it are never created: [Window Titles] has no Window00, and a "
          "panel system stops at the first number missing"}},
        {"[VCockpit01]\nsize_mm=10,10\n[VCockpit03]\nsize_mm=10,10",
         {"t.cfg:3: VCockpit03 and the virtual cockpits after it are never created: there is no VCockpit02, and a "
          "panel system stops at the first number missing"}},
        {Window00 + "gauge00=ZARO!TIY,0,0\ngauge02=ZARO!TIY,0,0\ngauge03=ZARO!TIY,0,0",
         {"t.cfg:6: gauge02 and the gauges after it in [Window00] are never placed: there is no gauge01, and a "
          "panel system stops at the first number missing"}},
        {Window00 + "gauge01=ZARO!TIY,0,0",
         {"t.cfg:5: gauge01 and the gauges after it in [Window00] are never placed: there is no gauge00, and a "
          "panel system stops at the first number missing"}},
        // windows and titles that do not match
        {Window00 + "[Window01]\nsize_mm=10,10", {"t.cfg:5: [Window01] is never created: [Window Titles] does not list it"}},
        {"[Window00]\nsize_mm=10,10", {"t.cfg:1: [Window00] is never created: there is no [Window Titles] section to list it"}},
        {"[Window Titles]\nWindow00=Main\nWindow01=GPS\n[Window00]\nsize_mm=10,10",
         {"t.cfg:3: Window01 is listed, but there is no [Window01] section"}},
        {Window00 + "[window00]\nsize_mm=5,5", {"warning t.cfg:5: [window00] again (first on line 3): a panel system reads only the first"}},
        {"[Window Titles]\nWindow00=Main\nWindow00=Other\n[Window00]\nsize_mm=10,10",
         {"warning t.cfg:3: Window00 again in [Window Titles] (first on line 2): a panel system reads only the "
          "first"}},
        // names a panel system would not read
        {Window00 + "[Window1]", {"t.cfg:5: [Window1] is not read: a panel system reads [Window01]"}},
        {Window00 + "[VCockpit1]", {"t.cfg:5: [VCockpit1] is not read: a panel system reads [VCockpit01]"}},
        {Window00 + "[VCockpit00]", {"t.cfg:5: [VCockpit00] is not read: virtual cockpits are numbered from [VCockpit01]"}},
        {Window00 + "[Window Title]",
         {"t.cfg:5: [Window Title] is not a section a panel system reads: windows are [WindowNN], their titles "
          "[Window Titles], virtual cockpits [VCockpitNN]"}},
        {Window00 + "gauge0=ZARO!TIY,0,0", {"t.cfg:5: gauge0 is not read: a panel system reads gauge00"}},
        {Window00 + "gauge_01=ZARO!TIY,0,0", {"t.cfg:5: gauge_01 is not read: placements are gaugeNN, from gauge00"}},
        {"[Window Titles]\nWindow0=Main", {"t.cfg:2: Window0 is not read: a panel system reads Window00"}},
        {"[Window Titles]\nMain=Main", {"t.cfg:2: Main is not read: [Window Titles] holds WindowNN=TITLE lines"}},
    };
    for (const ProblemCase& c : cases) {
        // Names the case's text in any failure it causes.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProblemLines(Parse(c.text)), c.problems);
    }
}

// Every form a panel system of this generation reads, as builders write
// it: read with no problem, each placement's fields as they are meant.
TEST(PanelReader, ReadsEveryFormBuildersWrite)
{
    // In these cases a placement is unseen exactly where an H of 0 is written out. An empty or
    // absent H also reads as 0, but leaves it seen: Radio!COM with "221,,FO" is seen, while
    // Logic!Bus with "40, 0" is not.
    const struct {
        std::string line;  // a placement in Window00, line 5
        std::string module, gauge;
        PanelBox written;  // x, y, W, H; W and H 0 when not given
        bool unseen;
        std::string parameters;
    } cases[] = {
        {"gauge00=ZARO!TIY, 10, 20, 200, 150", "ZARO", "TIY", {10, 20, 200, 150}, false, ""},
        {"gauge00=Vendor\\Display!EICAS, 776,29,203,212,CP", "Vendor\\Display", "EICAS", {776, 29, 203, 212}, false,
         "CP"},
        {"gauge00=Vendor/Display!EICAS,1,2", "Vendor/Display", "EICAS", {1, 2, 0, 0}, false, ""},
        {"gauge00=Sound!Sound, 0,0,0,0", "Sound", "Sound", {0, 0, 0, 0}, true, ""},
        {"gauge00=Sound!Sound, 0,0,0,0, .\\Sound\\engine.ini", "Sound", "Sound", {0, 0, 0, 0}, true,
         ".\\Sound\\engine.ini"},
        {"gauge00=Logic!Bus, 5, 5, 40, 0", "Logic", "Bus", {5, 5, 40, 0}, true, ""},
        {"gauge00=Radio!COM, 0, 0, 221,,FO", "Radio", "COM", {0, 0, 221, 0}, false, "FO"},
        {"gauge00=Radio!COM, ,, 50", "Radio", "COM", {0, 0, 50, 0}, false, ""},
        {"gauge00=FCS!FCS_Main,", "FCS", "FCS_Main", {0, 0, 0, 0}, false, ""},
        {"gauge00=FCS!FCS_Main", "FCS", "FCS_Main", {0, 0, 0, 0}, false, ""},
        {"gauge00=FCS!FCS_Main, 3", "FCS", "FCS_Main", {3, 0, 0, 0}, false, ""},
        {"gauge00=ZARO!TIY, 1, 2, 3, 4,", "ZARO", "TIY", {1, 2, 3, 4}, false, ""},
        {"gauge00=\tZARO!TIY,\t1,\t2\t,\t30\t", "ZARO", "TIY", {1, 2, 30, 0}, false, ""},
        {"gauge00=GPS!GPS, 0, 0, 300, 200, a, b, c", "GPS", "GPS", {0, 0, 300, 200}, false, "a, b, c"},
        {"gauge00=ZARO!TIY, -20, -10, 100 ; a comment", "ZARO", "TIY", {-20, -10, 100, 0}, false, ""},
    };
    // Empty fields read as 0, as in ", ,, 50". A trailing comma adds nothing, and tabs are trimmed
    // like spaces. Everything after H is the parameters, commas included, as "a, b, c" shows; a ";
    // comment" is dropped; a module name keeps its '\\' or '/'.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const PanelConfig panel = Parse(Window00 + c.line);
        EXPECT_EQ(ProblemLines(panel), std::vector<std::string>());
        ASSERT_EQ(panel.placements.size(), 1u);
        const PanelPlacement& p = panel.placements[0];
        EXPECT_EQ(p.module, c.module);
        EXPECT_EQ(p.gauge, c.gauge);
        EXPECT_EQ((PanelBox{p.x, p.y, p.width, p.height}), c.written);
        EXPECT_EQ(p.unseen, c.unseen);
        EXPECT_EQ(p.parameters, c.parameters);
    }
}

// The windows' forms: size_mm=W alone (its height from the background, once
// resolved), file_1024= where file= is absent, pixel_size=W alone, and the
// newer panel system's lines shown, not problems.
TEST(PanelReader, ReadsEveryWindowFormBuildersWrite)
{
    const PanelConfig panel = Parse(
        "[Window Titles]\nWindow00=Main\nWindow01=Radio\nWindow02=Overhead\n"
        "[Window00]\nsize_mm=1280\nfile=Main Panel.bmp\nfile_1024=Main_1024.bmp\n"
        "[Window01]\nfile_1024=Radio.bmp\nsize_mm=640\n"
        "[Window02]\nsize_mm=300,200\nhtmlgauge00=Vendor/Overhead/overhead.html, 0, 0, 300, 200\n"
        "[VCockpit01]\npixel_size=512\ntexture=$VC01\n"
        "[VCockpit02]\nsize_mm=0,0\npixel_size=0,0\ntexture=$Screen\n"
        "htmlgauge00=Vendor/Screen/screen.html, 0, 0, 1024, 768\n");
    EXPECT_EQ(ProblemLines(panel), std::vector<std::string>());
    ASSERT_EQ(panel.windows.size(), 5u);
    const PanelWindow& main = panel.windows[0];
    EXPECT_EQ((PanelBox{0, 0, main.width, main.height}), (PanelBox{0, 0, 1280, 0}));
    EXPECT_TRUE(main.height_from_background);
    EXPECT_EQ(main.file, "Main Panel.bmp");
    EXPECT_EQ(main.file_key, "file");
    ASSERT_EQ(main.settings.size(), 1u);
    EXPECT_EQ(main.settings[0].note, "not used: file= names the background");
    EXPECT_EQ(panel.windows[1].file, "Radio.bmp");
    EXPECT_EQ(panel.windows[1].file_key, "file_1024");
    EXPECT_EQ(panel.windows[1].file_line, 10);
    ASSERT_EQ(panel.windows[2].settings.size(), 1u);
    EXPECT_EQ(panel.windows[2].settings[0].note, "an HTML gauge of the newer panel system, not drawn here");
    EXPECT_EQ((PanelBox{0, 0, panel.windows[3].pixel_width, panel.windows[3].pixel_height}), (PanelBox{0, 0, 512, 512}));
    EXPECT_TRUE(panel.windows[4].newer_generation);
    EXPECT_FALSE(panel.windows[3].newer_generation);
}

// The duplicate gauge00 keeps the first, at x 0. The two problems are its warning and the line for
// gauge1; gauge01 under [Views] is neither a placement nor a problem.
TEST(PanelReader, WhatPanelSystemsLeaveIsLeftToo)
{
    // The second of two same keys, an unknown section's lines and a
    // misspelt gauge key place nothing.
    const PanelConfig panel = Parse(Window00 +
                                    "gauge00=ZARO!TIY,0,0\n"
                                    "gauge00=ZARO!TIY,500,0\n"
                                    "gauge1=ZARO!TIY,0,0\n"
                                    "[Views]\n"
                                    "gauge01=ZARO!TIY,0,0\n");
    ASSERT_EQ(panel.placements.size(), 1u);
    EXPECT_EQ(panel.placements[0].x, 0);
    EXPECT_EQ(panel.problems.size(), 2u);
}

// A read that succeeds records the path it read from.
TEST(PanelReader, FileIsReadWithinItsBound)
{
    TempFolder temp;
    const std::string path = temp.PathOf("panel.cfg");
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    fputs(Window00.c_str(), file);
    fclose(file);
    PanelConfig panel;
    std::string error;
    ASSERT_TRUE(ReadPanelConfig(path, &panel, &error)) << error;
    EXPECT_EQ(panel.path, path);
    EXPECT_EQ(panel.windows.size(), 1u);

    file = fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    // Each comment line is 3 + 1020 + 1 = 1024 bytes. The loop writes one more line after reaching
    // MaxPanelFileBytes, so the file is always larger than the bound.
    const std::string comment = "// " + std::string(1020, 'x') + "\n";
    for (size_t written = 0; written <= MaxPanelFileBytes; written += comment.size())
        fputs(comment.c_str(), file);
    fclose(file);
    EXPECT_FALSE(ReadPanelConfig(path, &panel, &error));
    EXPECT_EQ(error, path + ": cannot read the panel configuration: larger than 1 MiB");
    // With the file gone, the error carries the C library's text for a missing file.
    remove(path.c_str());

    EXPECT_FALSE(ReadPanelConfig(path, &panel, &error));
    EXPECT_EQ(error, path + ": cannot read the panel configuration: No such file or directory");
}

// Line ends as builders' editors write them: a file without LF, of CR
// alone, is read line by line; where the file has LF, a CR alone ends no
// line, as a Windows program reading text sees it.
TEST(PanelReader, ReadsCrOnlyFilesLineByLine)
{
    const PanelConfig cr = Parse("[Window Titles]\rWindow00=Main\r[Window00]\rsize_mm=1024,768\rgauge00=ZARO!TIY, 1, 2\r");
    EXPECT_EQ(ProblemLines(cr), std::vector<std::string>());
    ASSERT_EQ(cr.placements.size(), 1u);
    EXPECT_EQ(cr.placements[0].line, 5);
    const PanelConfig mixed = Parse(Window00 + "gauge00=ZARO!TIY, 1, 2\rgauge01=ZARO!TIY, 3, 4\n");
    EXPECT_EQ(ProblemLines(mixed), std::vector<std::string>{"t.cfg:5: gauge00: Y \"2\rgauge01=ZARO!TIY\" is not a whole "
                                                            "number from -100000 to 100000"});
}

// What is no text is refused whole, with one line: a UTF-16 file by its
// byte order mark, a NUL byte at its line.
TEST(PanelReader, RefusesWhatIsNoText)
{
    const struct {
        std::string text, error;  // "" for none
    } cases[] = {
        {Window00, ""},
        {"\xFF\xFE[\0W\0", "t.cfg: a UTF-16 text file; gauge-host reads a panel configuration as a panel system does, "
                             "in ANSI or UTF-8: save it so"},
        {"\xFE\xFF\0[\0W", "t.cfg: a UTF-16 text file; gauge-host reads a panel configuration as a panel system does, "
                             "in ANSI or UTF-8: save it so"},
        {Window00 + std::string("gauge00=ZARO!TIY\0, 1, 2\n", 24),
         "t.cfg:5: a NUL byte: a panel configuration is text, and a panel system reads no further"},
        {std::string("[Window Titles]\r\0", 17),
         "t.cfg:2: a NUL byte: a panel configuration is text, and a panel system reads no further"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(CheckPanelText("t.cfg", c.text.data(), c.text.size(), &error), c.error.empty()) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// True only when the first section header, past a byte order mark, comments and blank lines, is a
// window or a virtual cockpit. [Views] first, a binary head or an empty text gives false.
TEST(PanelReader, TellsPanelConfigurationsFromOtherFiles)
{
    const struct {
        std::string text;
        bool panel;
    } cases[] = {
        {"[Window Titles]\nWindow00=Main", true},
        {"\xEF\xBB\xBF; aircraft panel\r\n\r\n[window00]\r\n", true},
        {"// comment\n[VCockpit01]\n", true},
        {"[Views]\n[Window00]\n", false},
        {"MZ\x90\x00[Window00]\n", false},
        {"click 10 10\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstSectionIsWindow(c.text.data(), c.text.size()), c.panel) << c.text;
}

// A command takes a file for a panel configuration by its name, or by its
// first section within its head; a missing file only by its name.
TEST(PanelReader, TellsPanelFilesFromModuleFiles)
{
    // A name of panel.cfg in any case is enough, even with no section or no file at all. Any other
    // name is judged by its first section within the first PanelHeadBytes bytes. "late.ini" puts
    // PanelHeadBytes newlines before its header, pushing it past that head, and "panel.cfg.bak" is
    // not the name.
    TempFolder temp;
    const struct {
        const char* name;
        std::string text;  // "-": no file
        bool panel;
    } cases[] = {
        {"Panel.CFG", "not even a section", true},
        {"panel.cfg", "-", true},
        {"panel.cfg.bak", "[Views]\n", false},
        {"aircraft.ini", "// the main panel\n[Window00]\n", true},
        {"late.ini", std::string(PanelHeadBytes, '\n') + "[Window00]\n", false},
        {"ZARO.gau", std::string("MZ\x90\0\n[Window00]\n", 15), false},
        {"absent.gau", "-", false},
    };
    for (const auto& c : cases) {
        const std::string path = temp.PathOf(c.name);
        // The temporary stream writes and closes by the end of the statement, before the check
        // reads the file.
        if (c.text != "-")
            std::ofstream(path, std::ios::binary) << c.text;
        EXPECT_EQ(IsPanelConfiguration(path), c.panel) << c.name;
    }
}

// An empty choice picks the window that places a gauge, here only Window01, and fails when none
// does. Otherwise a window answers to its number with or without the leading 0, its title, or its
// section name, all without regard to case. The error lists every window, with a title where it
// has one.
TEST(PanelReader, ChoosesTheWindowAsked)
{
    const PanelConfig panel = Parse(
        "[Window Titles]\nWindow00=Main\nWindow01=GPS\n"
        "[Window00]\nsize_mm=10,10\n[Window01]\nsize_mm=10,10\ngauge00=ZARO!TIY,0,0\n"
        "[VCockpit01]\nsize_mm=10,10\n");
    const struct {
        const char* choice;
        size_t window;
    } cases[] = {{"", 1}, {"0", 0}, {"00", 0}, {"1", 1}, {"gps", 1}, {"MAIN", 0}, {"window01", 1}, {"vcockpit01", 2}};
    for (const auto& c : cases) {
        // Preset to 99, so a success that leaves the index unset fails the check.
        size_t window = 99;
        std::string error;
        EXPECT_TRUE(ChoosePanelWindow(panel, c.choice, &window, &error)) << c.choice << ": " << error;
        EXPECT_EQ(window, c.window) << c.choice;
    }
    size_t window;
    std::string error;
    EXPECT_FALSE(ChoosePanelWindow(panel, "Radio", &window, &error));
    EXPECT_EQ(error, "t.cfg: no window Radio (it has Window00 \"Main\", Window01 \"GPS\", VCockpit01)");
    EXPECT_FALSE(ChoosePanelWindow(Parse(Window00), "", &window, &error));
    EXPECT_EQ(error, "t.cfg: no window places a gauge");
}

// A choice that more than one window answers to is refused, each listed
// with what it answers by.
TEST(PanelReader, RefusesAWindowChoiceOfSeveral)
{
    // Window00 is titled "VCockpit01" and Window01 "00", so those choices each fit two windows by
    // different means. The error names each match and how it matched. "radio" and "2" fit only
    // Window02, index 2.
    const PanelConfig panel = Parse(
        "[Window Titles]\nWindow00=VCockpit01\nWindow01=00\nWindow02=Radio\n"
        "[Window00]\nsize_mm=10,10\n[Window01]\nsize_mm=10,10\n[Window02]\nsize_mm=10,10\n"
        "[VCockpit01]\nsize_mm=10,10\n");
    const struct {
        const char* choice;
        std::string error;
    } cases[] = {
        {"vcockpit01", "t.cfg: --window vcockpit01 names more than one window: Window00 \"VCockpit01\" (its title), "
                       "VCockpit01 (its section); name one by what is its alone"},
        {"00", "t.cfg: --window 00 names more than one window: Window00 \"VCockpit01\" (its number), Window01 \"00\" "
               "(its title); name one by what is its alone"},
        {"radio", ""},
        {"2", ""},
    };
    for (const auto& c : cases) {
        size_t window = 99;
        std::string error;
        EXPECT_EQ(ChoosePanelWindow(panel, c.choice, &window, &error), c.error.empty()) << c.choice;
        EXPECT_EQ(error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(window, 2u) << c.choice;
        }
    }
}

}  // namespace
