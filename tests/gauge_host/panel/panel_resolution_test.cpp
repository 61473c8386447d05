// Placement resolution over a folder tree and module records given through
// PanelSources: where a module is found, which gauge a line names, the
// box it gets, and the problem line for each thing that is not there.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gauge_host/panel/panel_description.h"
#include "tests/gauge_host/panel/panel_fixture.h"

namespace {

// Folders by path, and module files by path with the records they hold.
class FakeSources : public PanelSources {
public:
    // Folder path to the names it lists, kept in the given case and order; a folder that is not a
    // key here cannot be listed.
    std::map<std::string, std::vector<std::string>> folders;
    // Module path to its records; a path that is listed in a folder but has no entry here, such as
    // sim/gauges/Broken.gau, fails to read.
    std::map<std::string, ModuleRecords> modules;
    // Handed back whole with every successful module read, so all modules share the same bitmap
    // sizes.
    std::map<int32_t, BitmapFacts> bitmaps;  // every module's
    std::map<std::string, std::string> unreadable_backgrounds;  // by path, why; every other is 1280 x 960
    // Each path passed to ReadModule or ReadBackground, in call order and including failed reads;
    // tests use it to count module reads and to prove no path outside the allowed folders was
    // read.
    std::vector<std::string> reads;  // modules and backgrounds

    // Fails for an unknown folder and leaves names untouched; otherwise copies the listing
    // exactly, so any case-insensitive matching must be done by the resolver.
    bool ListFolder(const std::string& folder, std::vector<std::string>* names) override
    {
        auto found = folders.find(folder);
        if (found == folders.end())
            return false;
        *names = found->second;
        return true;
    }

    // Records the path before the lookup, so a read that fails still appears in reads; the error
    // text here is the one the Broken.gau case expects as its problem line.
    bool ReadModule(const std::string& path, ModuleRecords* records, ModuleFacts* facts, std::string* error) override
    {
        reads.push_back(path);
        auto found = modules.find(path);
        if (found == modules.end()) {
            *error = path + ": not a 32-bit Windows DLL";
            return false;
        }
        *records = found->second;
        facts->bitmaps = bitmaps;
        return true;
    }

    // Any path not marked unreadable gives 1280 x 960, so a window with size_mm=1024 alone gets
    // height 1024 * 960 / 1280 = 768.
    bool ReadBackground(const std::string& path, Dib* bitmap, std::string* error) override
    {
        reads.push_back(path);
        auto found = unreadable_backgrounds.find(path);
        if (found != unreadable_backgrounds.end()) {
            *error = path + ": " + found->second;
            return false;
        }
        bitmap->width = 1280;
        bitmap->height = 960;
        return true;
    }
};

// The gauge library's own records, its bitmaps' sizes read from the artwork.
class PanelResolution : public testing::Test {
protected:
    // The same real records are registered under three paths; the panel folder holds ZARO.gau, and
    // the gauges folder holds Other.gau and lowercase zaro.gau, plus Broken.gau with no records.
    void SetUp() override
    {
        NativeModule native;
        std::string error;
        // ASSERT in SetUp stops the test before any resolution runs on missing records.
        ASSERT_TRUE(LoadNativeModule(ARTWORK_DIR, &native, &error)) << error;
        sources.bitmaps = NativeBitmapFacts(native);
        zaro = native.records;
        // Panel.BMP differs in case from the file= lines that name it, which tests that background
        // lookup ignores case.
        sources.folders["aircraft/panel"] = {"panel.cfg", "Panel.BMP", "ZARO.gau"};
        sources.folders["sim/gauges"] = {"Other.gau", "zaro.gau", "Broken.gau"};
        sources.modules["aircraft/panel/ZARO.gau"] = zaro;
        sources.modules["sim/gauges/Other.gau"] = zaro;
        sources.modules["sim/gauges/zaro.gau"] = zaro;
    }

    PanelConfig Resolve(const std::string& lines, const std::string& gauges = "sim/gauges")
    {
        const std::string text = "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=1024,768\n" + lines;
        PanelConfig panel;
        ParsePanelConfig("aircraft/panel/panel.cfg", text.data(), text.size(), &panel);
        // Resolution runs after parsing and fills the placements, windows and problems that the
        // parse produced.
        ResolvePanel(gauges, &sources, &panel);
        return panel;
    }

    // Each problem's line; a warning's begins "warning ".
    static std::vector<std::string> ProblemLines(const PanelConfig& panel)
    {
        std::vector<std::string> lines;
        for (const PanelProblem& problem : panel.problems)
            lines.push_back((problem.warning ? "warning " : "") + ProblemLine(panel, problem));
        return lines;
    }

    FakeSources sources;
    ModuleRecords zaro;
};

TEST_F(PanelResolution, FindsModulesAndSizesTheirGauges)
{
    const PanelConfig panel = Resolve(
        "gauge00=ZARO!TIY, 10, 10, 200\n"   // the panel folder
        "gauge01=zaro!tiy, 300, 10\n"       // case-insensitive: the same file, the gauge as the module spells it
        "gauge02=Other!TIY, 500, 10, 120, 60\n"  // the gauges folder
        "gauge03=ZARO, 700, 10, 50\n");     // the module's first gauge
    EXPECT_EQ(ProblemLines(panel), std::vector<std::string>{"warning aircraft/panel/panel.cfg:8: gauge03 names module "
                                                            "ZARO without !GAUGE: a panel system takes its first "
                                                            "gauge"});
    // The missing !GAUGE is only a warning, so gauge03 is still placed, with TIY as the module's
    // first gauge.
    ASSERT_EQ(panel.placements.size(), 4u);
    const struct {
        const char* module_path;
        PanelBox box;
    } expected[] = {
        {"aircraft/panel/ZARO.gau", {10, 10, 200, 200}},
        {"aircraft/panel/ZARO.gau", {300, 10, 100, 100}},  // the header's default width, height following the face
        {"sim/gauges/Other.gau", {500, 10, 120, 60}},
        {"aircraft/panel/ZARO.gau", {700, 10, 50, 50}},
    };
    for (size_t i = 0; i < panel.placements.size(); ++i) {
        const PanelPlacement& p = panel.placements[i];
        EXPECT_TRUE(p.resolved) << p.key;
        EXPECT_EQ(p.module_path, expected[i].module_path) << p.key;
        EXPECT_EQ(p.gauge_name, "TIY") << p.key;
        EXPECT_EQ(p.box, expected[i].box) << p.key;
        // size_mm and the drawn size are both 1024 x 768, so one unit is one pixel.
        EXPECT_EQ(p.pixels, expected[i].box) << p.key;  // a window's units are its pixels
    }
    // Each module file read once, however many placements name it.
    EXPECT_EQ(sources.reads, (std::vector<std::string>{"aircraft/panel/ZARO.gau", "sim/gauges/Other.gau"}));
}

TEST_F(PanelResolution, LooksInTheGaugesFolderWithoutCase)
{
    // With only panel.cfg in the panel folder, Zaro can be found only in the gauges folder, and
    // only by ignoring case.
    sources.folders["aircraft/panel"] = {"panel.cfg"};
    const PanelConfig panel = Resolve("gauge00=Zaro!TIY, 10, 10, 200\n");
    EXPECT_EQ(ProblemLines(panel), std::vector<std::string>());
    EXPECT_EQ(panel.placements[0].module_path, "sim/gauges/zaro.gau");
}

// pixel_size 1024,256 over size_mm 512,512 scales x by 2 and y by 1/2, so box 10,20,100,100
// becomes 20,10,200,50. No gauges folder is needed, because ZARO is in the panel folder.
TEST_F(PanelResolution, VirtualCockpitPixelsFollowPixelSize)
{
    const std::string text = "[VCockpit01]\nsize_mm=512,512\npixel_size=1024,256\ngauge00=ZARO!TIY,10,20,100\n";
    PanelConfig panel;
    ParsePanelConfig("aircraft/panel/panel.cfg", text.data(), text.size(), &panel);
    ResolvePanel("", &sources, &panel);
    EXPECT_EQ(ProblemLines(panel), std::vector<std::string>());
    EXPECT_EQ(panel.placements[0].box, (PanelBox{10, 20, 100, 100}));
    EXPECT_EQ(panel.placements[0].pixels, (PanelBox{20, 10, 200, 50}));
}

TEST_F(PanelResolution, WindowWithoutSizeStillSizesItsGauges)
{
    const std::string text = "[Window Titles]\nWindow00=Main\n[Window00]\ngauge00=ZARO!TIY,10,10,200\n";
    PanelConfig panel;
    ParsePanelConfig("aircraft/panel/panel.cfg", text.data(), text.size(), &panel);
    ResolvePanel("", &sources, &panel);
    EXPECT_EQ(ProblemLines(panel), (std::vector<std::string>{"aircraft/panel/panel.cfg:3: [Window00] has no "
                                                             "size_mm=W,H, the units its gauges are placed in"}));
    EXPECT_TRUE(panel.placements[0].resolved);
    EXPECT_EQ(panel.placements[0].box, (PanelBox{10, 10, 200, 200}));
    EXPECT_EQ(panel.placements[0].pixels, PanelBox{});
}

TEST_F(PanelResolution, EachMissingThingIsAProblemOnItsLine)
{
    // A bitmaps sub-folder lets BITMAPS\day.bmp resolve with a backslash and a different case,
    // while bitmaps/night.bmp stays missing.
    sources.folders["aircraft/panel/bitmaps"] = {"Day.bmp"};
    sources.folders["aircraft/panel"].insert(sources.folders["aircraft/panel"].end(), {"bitmaps", "Cracked.bmp"});
    sources.unreadable_backgrounds["aircraft/panel/Cracked.bmp"] = "a 1-bit bitmap; this host reads 8 and 24 bits";
    // Displays is an XML gauge folder that holds only PFD.xml, so Displays!MFD is a problem.
    sources.folders["sim/gauges"].push_back("Displays");
    sources.folders["sim/gauges/Displays"] = {"PFD.xml"};
    const struct {
        std::string lines, gauges;
        std::vector<std::string> problems;
    } cases[] = {
        {"gauge00=Nothing!TIY, 0, 0", "sim/gauges",
         {"aircraft/panel/panel.cfg:5: Nothing.gau is in neither the panel folder (aircraft/panel) nor the gauges "
          "folder (sim/gauges)"}},
        {"gauge00=Nothing!TIY, 0, 0", "",
         {"aircraft/panel/panel.cfg:5: Nothing.gau is not in the panel folder (aircraft/panel), and no --gauges "
          "folder was given"}},
        {"gauge00=Other!TIY, 0, 0", "", {"aircraft/panel/panel.cfg:5: Other.gau is not in the panel folder "
                                          "(aircraft/panel), and no --gauges folder was given"}},
        {"gauge00=ZARO!TIX, 0, 0", "", {"aircraft/panel/panel.cfg:5: ZARO.gau holds TIY; it has no gauge \"TIX\""}},
        {"gauge00=Broken!TIY, 0, 0", "sim/gauges",
         {"aircraft/panel/panel.cfg:5: sim/gauges/Broken.gau: not a 32-bit Windows DLL"}},
        {"gauge00=ZARO!TIY, 900, 0, 200", "",
         {"warning aircraft/panel/panel.cfg:5: gauge00's box 900, 0, 200 x 200 reaches past the right edge of [Window00] "
          "(1024 x 768)"}},
        {"gauge00=ZARO!TIY, 1000, 700", "",  // sized by the header: 100 x 100
         {"warning aircraft/panel/panel.cfg:5: gauge00's box 1000, 700, 100 x 100 reaches past the right, bottom edge of "
          "[Window00] (1024 x 768)"}},
        {"gauge00=Nothing!TIY, 2000, 0, 10, 10", "",  // a box given whole is checked without its module
         {"aircraft/panel/panel.cfg:5: Nothing.gau is not in the panel folder (aircraft/panel), and no --gauges "
          "folder was given",
          "warning aircraft/panel/panel.cfg:5: gauge00's box 2000, 0, 10 x 10 lies outside [Window00] (1024 x 768)"}},
        {"file=Night.bmp", "",
         {"aircraft/panel/panel.cfg:5: background file Night.bmp is not in the panel folder (aircraft/panel)"}},
        {"file=panel.bmp", "", {}},
        {"file=BITMAPS\\day.bmp", "", {}},
        {"file=bitmaps/night.bmp", "",
         {"aircraft/panel/panel.cfg:5: background file bitmaps/night.bmp is not in the panel folder (aircraft/panel)"}},
        {"file=Cracked.bmp", "",
         {"aircraft/panel/panel.cfg:5: aircraft/panel/Cracked.bmp: a 1-bit bitmap; this host reads 8 and 24 bits"}},
        {"gauge00=Sound!Sound, 0, 0, 0, 0, engine.ini", "",  // unseen: no box to check
         {"aircraft/panel/panel.cfg:5: Sound.gau is not in the panel folder (aircraft/panel), and no --gauges "
          "folder was given"}},
        {"gauge00=Displays!MFD, 0, 0, 300, 200", "sim/gauges",
         {"aircraft/panel/panel.cfg:5: XML gauge folder sim/gauges/Displays holds no MFD.xml"}},
        {"gauge00=Displays, 0, 0", "sim/gauges",
         {"warning aircraft/panel/panel.cfg:5: gauge00 names module Displays without !GAUGE: a panel system takes "
          "its first gauge",
          "aircraft/panel/panel.cfg:5: XML gauges are named MODULE!GAUGE, and gauge00 names no gauge"}},
    };
    // In the box cases: 900 + 200 = 1100 passes 1024 on the right. With 1000,700 and the header's
    // 100 x 100, 1100 > 1024 and 800 > 768. At x = 2000 the box does not overlap at all, so it
    // lies outside.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const PanelConfig panel = Resolve(c.lines, c.gauges);
        EXPECT_EQ(ProblemLines(panel), c.problems);
        // Every case keeps this rule: a placement counts as resolved exactly when it has a module
        // path.
        for (const PanelPlacement& p : panel.placements)
            EXPECT_EQ(p.resolved, p.module_path != "") << p.key;
    }
}

// A name may reach sub-folders of its folder, never above it: such a
// module or background is a problem at its line, and is never read.
TEST_F(PanelResolution, NamesStayInsideTheirFolders)
{
    // The evil modules above the folders are given real records, so a read of them would succeed;
    // only the check on reads shows they were never reached.
    sources.folders["aircraft/panel/Vendor"] = {"Display.gau", "day.bmp"};
    sources.folders["aircraft/panel"].push_back("Vendor");
    sources.folders["aircraft"] = {"panel", "evil.gau", "evil.bmp"};
    sources.folders["sim"] = {"gauges", "evil.gau"};
    sources.modules["aircraft/panel/Vendor/Display.gau"] = zaro;
    sources.modules["aircraft/evil.gau"] = zaro;
    // Module problems end with this text; background problems have their own ending, spelled out
    // in their cases.
    const std::string above = ": only modules inside the panel folder and the gauges folder are loaded, and it is not";
    const struct {
        std::string line, module_path, problem;
    } cases[] = {
        {"gauge00=Vendor\\Display!TIY, 0, 0", "aircraft/panel/Vendor/Display.gau", ""},
        {"gauge00=vendor/display!TIY, 0, 0", "aircraft/panel/Vendor/Display.gau", ""},
        {"gauge00=Vendor\\..\\ZARO!TIY, 0, 0", "aircraft/panel/ZARO.gau", ""},
        {"gauge00=./Vendor/Display!TIY, 0, 0", "aircraft/panel/Vendor/Display.gau", ""},
        {"gauge00=..\\evil!TIY, 0, 0", "", "module ..\\evil reaches above its folder with .." + above},
        {"gauge00=Vendor/../../evil!TIY, 0, 0", "", "module Vendor/../../evil reaches above its folder with .." + above},
        {"gauge00=../../../../evil/evil!FIX, 0, 0, 50", "",
         "module ../../../../evil/evil reaches above its folder with .." + above},
        {"gauge00=/aircraft/evil!TIY, 0, 0", "", "module /aircraft/evil is an absolute path" + above},
        {"gauge00=\\\\server\\share\\evil!TIY, 0, 0", "", "module \\\\server\\share\\evil is an absolute path" + above},
        {"gauge00=C:\\evil!TIY, 0, 0", "", "module C:\\evil names a drive" + above},
        {"gauge00=c:evil!TIY, 0, 0", "", "module c:evil names a drive" + above},
        {"file=Vendor/day.bmp", "", ""},
        {"file=../evil.bmp", "",
         "background file ../evil.bmp reaches above its folder with ..: only files inside the panel folder are "
         "read, and it is not"},
        {"file=C:/evil.bmp", "",
         "background file C:/evil.bmp names a drive: only files inside the panel folder are read, and it is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared for each case, so the evil check below sees only that case's reads.
        sources.reads.clear();
        const PanelConfig panel = Resolve(c.line + "\n");
        EXPECT_EQ(ProblemLines(panel),
                  c.problem.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{"aircraft/panel/panel.cfg:5: " + c.problem});
        // A ".." that stays inside, such as Vendor\..\ZARO, resolves, but no path naming evil may
        // be read, even to report a problem.
        for (const std::string& read : sources.reads)
            EXPECT_EQ(read.find("evil"), std::string::npos) << read;
        // file= lines make no placement, so only gauge lines are checked for a module path.
        if (!panel.placements.empty()) {
            EXPECT_EQ(panel.placements[0].module_path, c.module_path);
        }
    }
}

// An XML gauge -- a folder MODULE holding GAUGE.xml, or MODULE.cab -- is
// found, not run, and no problem; a window of size_mm=W alone takes its
// height from its background's proportions.
TEST_F(PanelResolution, FindsXmlGaugesAndSizesWindowsByTheirBackground)
{
    // Radios.CAB has an uppercase extension, and the line names it in lowercase as radios, so the
    // .cab lookup ignores case.
    sources.folders["sim/gauges"].insert(sources.folders["sim/gauges"].end(), {"Displays", "Radios.CAB"});
    sources.folders["sim/gauges/Displays"] = {"MFD.xml"};
    // The window has only a width; its height comes from the fake's 1280 x 960 background: 1024 *
    // 960 / 1280 = 768.
    const std::string text =
        "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=1024\nfile=panel.bmp\n"
        "gauge00=Displays!mfd, 10, 10, 300, 200\n"
        "gauge01=radios!COM1, 10, 300, 200, 100\n"
        "gauge02=ZARO!TIY, 600, 10\n";
    PanelConfig panel;
    ParsePanelConfig("aircraft/panel/panel.cfg", text.data(), text.size(), &panel);
    ResolvePanel("sim/gauges", &sources, &panel);
    EXPECT_EQ(ProblemLines(panel), std::vector<std::string>());
    EXPECT_EQ((PanelBox{0, 0, panel.windows[0].pixel_width, panel.windows[0].pixel_height}),
              (PanelBox{0, 0, 1024, 768}));
    ASSERT_EQ(panel.placements.size(), 3u);
    EXPECT_EQ(panel.placements[0].xml_gauge_path, "sim/gauges/Displays/MFD.xml");
    EXPECT_EQ(panel.placements[1].xml_gauge_path, "sim/gauges/Radios.CAB");
    // XML gauges are found but not run: they get a path, are never marked resolved, and raise no
    // problem.
    EXPECT_FALSE(panel.placements[0].resolved || panel.placements[1].resolved);
    EXPECT_TRUE(panel.placements[2].resolved);
    EXPECT_EQ(panel.placements[2].xml_gauge_path, "");
}

TEST_F(PanelResolution, BackgroundFoundWithoutCase)
{
    // The line's panel.bmp must find the listing's Panel.BMP.
    const PanelConfig panel = Resolve("file=panel.bmp\n");
    EXPECT_EQ(panel.windows[0].file_path, "aircraft/panel/Panel.BMP");
}

TEST_F(PanelResolution, DescribesWindowsPlacementsAndProblems)
{
    const PanelConfig panel = Resolve(
        "file=Panel.bmp\n"
        "position=0\n"
        "gauge00=ZARO!TIY, 10, 10, 200\n"
        "gauge01=ZARO!TIX, 300, 10\n"
        "[VCockpit01]\n"
        "size_mm=512,512\n"
        "pixel_size=256,256\n"
        "texture=$VC01\n"
        "background_color=0,40,0\n"
        "gauge00=zaro, 0, 0, 100\n"
        "ident=\x1B[2Jwiped\n"
        "gauge01=ZARO!TIY, 0, 0, 0, 0, CP\n"
        "htmlgauge00=x.html, 0, 0, 10, 10\n");  // a terminal's clear screen, which describe must not pass on
    // DescribePanel writes to a FILE, so its output is caught in a temporary file and read back.
    FILE* out = tmpfile();
    ASSERT_TRUE(out);
    DescribePanel(panel, out);
    // After writing, the position is at the end, so ftell gives the output's length; rewind is
    // needed before fread.
    std::string text(size_t(ftell(out)), '\0');
    rewind(out);
    ASSERT_EQ(fread(&text[0], 1, text.size(), out), text.size());
    fclose(out);
    // The escape byte in ident is printed as the text \x1B, not sent raw.
    EXPECT_EQ(text,
              "aircraft/panel/panel.cfg: 2 windows, 4 placements\n"
              "\n"
              "[Window00] \"Main\", line 3\n"
              "  size 1024 x 768, drawn at 1024 x 768 pixels\n"
              "  background Panel.bmp: aircraft/panel/Panel.BMP\n"
              "  position=0 (line 6)\n"
              "  gauge00=ZARO!TIY, 10, 10, 200, line 7\n"
              "    module aircraft/panel/ZARO.gau, gauge TIY\n"
              "    box 10, 10, 200 x 200 in window units, 10, 10, 200 x 200 in pixels\n"
              "  gauge01=ZARO!TIX, 300, 10, line 8\n"
              "    not placed (the window marks its box): see the problems below\n"
              "\n"
              "[VCockpit01], line 9\n"
              "  size 512 x 512, drawn at 256 x 256 pixels\n"
              "  background colour 0, 40, 0\n"
              "  texture $VC01\n"
              "  ident=\\x1B[2Jwiped (line 15)\n"
              "  htmlgauge00=x.html, 0, 0, 10, 10 (line 17: an HTML gauge of the newer panel system, not drawn here)\n"
              "  gauge00=zaro, 0, 0, 100, line 14\n"
              "    module aircraft/panel/ZARO.gau, gauge TIY\n"
              "    box 0, 0, 100 x 100 in window units, 0, 0, 50 x 50 in pixels\n"
              "  gauge01=ZARO!TIY, 0, 0, 0, 0, CP, line 16\n"
              "    parameters CP\n"
              "    module aircraft/panel/ZARO.gau, gauge TIY\n"
              "    box 0, 0, 0 x 0: a size of 0, the gauge runs unseen\n"
              "\n"
              "1 problem:\n"
              "aircraft/panel/panel.cfg:8: ZARO.gau holds TIY; it has no gauge \"TIX\"\n"
              "\n"
              "1 warning:\n"
              "aircraft/panel/panel.cfg:14: gauge00 names module zaro without !GAUGE: a panel system takes its first "
              "gauge\n");
}

// Uses the real filesystem: both files and sub-folders are listed, and once the folder is removed
// the call fails.
TEST(FolderListing, ListsARealFolder)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "folder_listing_test";
    std::filesystem::create_directories(folder / "sub");
    FILE* file = fopen((folder / "ZARO.gau").string().c_str(), "wb");
    ASSERT_TRUE(file);
    fclose(file);
    std::vector<std::string> names;
    ASSERT_TRUE(ListFolderNames(folder.string(), &names));
    // Sorted because the listing order is not fixed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ZARO.gau", "sub"}));
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(ListFolderNames(folder.string(), &names));
}

}  // namespace
