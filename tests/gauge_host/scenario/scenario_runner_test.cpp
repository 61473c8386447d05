// Scenarios played on the real gauge alone, as every command plays it: what a run
// prints, its exit status, events.csv, and where snapshots land.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/file_bytes.h"
#include "common/png/png_writer.h"
#include "gauge/face.h"
#include "tests/gauge_host/gauge_alone_fixture.h"
#include "gauge_host/command_line/command_line.h"
#include "gauge_host/scenario/scenario_parser.h"
#include "gauge_host/scenario/scenario_runner.h"
#include "tests/common/png_reader.h"
#include "tests/common/temp_folder.h"
#include "tests/gauge_host/placed_gauge_fixture.h"
#include "tests/gauge_host/scenario/played_scenario.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each test gets its own TempFolder. out_dir is initialised from temp, so temp must stay declared
// above it: members are built in declaration order, and otherwise out_dir would read a folder not
// yet made.
class RunnerTest : public GaugeAloneTest {
protected:
    TempFolder temp;
    const std::string out_dir = temp.path();

    // Plays the text on the fixture's stage and writes its outputs under out_dir. file labels
    // every message and, as the snapshot tests show, its folder is where references are read and
    // written. The file itself need not exist.
    RunResult Run(const std::string& text, const std::string& file = "t.scenario", const RunOptions& options = {})
    {
        return Played(stage.get(), text, file, out_dir, options);
    }

    // A missing events.csv reads as "", because ReadFile returns an empty string when the file
    // cannot be opened.
    std::string Events() const { return ReadFile(out_dir + "/events.csv"); }
};

// A count of zero or less gives an empty string.
std::string Repeated(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

// One event's road: 558 from 0.40 to 0.45 with the amount at 3000 sends
// 0x000100E4 -3000 and the right readout shows " 18". The very first
// update compares with 0.0, so 0.40 at amount 0 already sends a 0.
TEST_F(RunnerTest, EventsOfVariable558AndHeldExpectations)
{
    // The frames are numbered as follows: the first frame is 1, the 30 clicks run one frame each
    // (2 to 31), and the last three var lines run frames 32, 33 and 34. The times are frame / 18,
    // so 32 / 18 = 1.778. The three expected events are the same value written three ways:
    // 0xFFFFF448 is -3000 as a 32-bit two's complement, and 65764 is 0x000100E4 in decimal. Expect
    // event takes the sent events in order, so no-event holds once all three are taken.
    const std::string text = "var 558 0.40\n"
                             "frame\n" +
                             Repeated("click 450 300\n", 30) +
                             "var 558 0.45\n"
                             "frame\n"
                             "var 558 0.453       # within the threshold: nothing\n"
                             "frame\n"
                             "var 558 0.40\n"
                             "frame\n"
                             "expect event 0x000100E4 0\n"
                             "expect event 0x000100E4 0xFFFFF448\n"
                             "expect event 65764 3000\n"
                             "expect no-event\n"
                             "expect readout right \" 18\"\n"
                             "expect readout left \"\"\n"
                             "expect knob 18\n"
                             "expect tooltip \"Torque Induced Yaw, click left or right half to trim\"\n"
                             "expect cursor 300 0 up\n"
                             "expect cursor 299 599 down\n";
    const RunResult r = Run(text);
    EXPECT_EQ(r.status, ExitOk);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Events(), "frame,time_s,event,value\n"
                        "1,0.056,0x000100E4,0\n"
                        "32,1.778,0x000100E4,-3000\n"
                        "34,1.889,0x000100E4,3000\n");
    // Each sent event is also printed on the out stream as it happens, with its frame and time.
    EXPECT_NE(r.out.find("frame    32     1.778 s  event 0x000100E4 -3000\n"), std::string::npos) << r.out;
    // The ten expectations are the ten expect lines. The key events are the three rows of
    // events.csv, and the frames run 1 through 34.
    EXPECT_NE(r.out.find("t.scenario: 10 of 10 expectations held; 34 frames, 3 key events, 0 snapshots; events in " +
                         out_dir + "/events.csv\n"),
              std::string::npos)
        << r.out;
}

// A frame only reads variables, so variables that were never set give 0.0 to every readout source.
TEST_F(RunnerTest, UnsetVariablesReadZero)
{
    const RunResult r = Run("frame 5\nexpect no-event\n");
    EXPECT_EQ(r.status, ExitOk) << r.err;
    for (const ELEMENT_STRING* readout : {&RightReadout, &LeftReadout})
        for (double value : readout->source_values)
            EXPECT_EQ(value, 0.0);
    // The stage is still live after the run, so it can be driven directly to see one source change
    // while the others stay at 0.
    stage->SetVariable(786, 1.5);
    stage->RunFrame();
    EXPECT_EQ(RightReadout.source_values[0], 1.5);
    EXPECT_EQ(RightReadout.source_values[2], 0.0) << "421 still unset";
    EXPECT_EQ(stage->variables().Get(421), 0.0);
}

TEST_F(RunnerTest, FailedExpectationsPrintExpectedAndGot)
{
    const std::string text = "frame\n"                              // 1
                             "expect event 0x000100E4 0\n"          // 2
                             "click 450 300\n"                      // 3
                             "expect readout right \" 18\"\n"       // 4
                             "expect readout left \"  1\"\n"        // 5
                             "expect knob 1\n"                      // 6
                             "expect tooltip \"Yaw\"\n"             // 7
                             "expect cursor 150 300 up\n"           // 8
                             "var 558 0.5\n"                        // 9
                             "frame\n"                              // 10
                             "var 558 0\n"                          // 11
                             "frame\n"                              // 12
                             "expect event 0x000100E4 5\n"          // 13
                             "expect no-event\n"                    // 14
                             "expect knob 0\n";                     // 15
    const RunResult r = Run(text);
    EXPECT_EQ(r.status, ExitFailed);
    // A failed expect event names the first event not yet taken and its frame. A failed no-event
    // names the first event left and how many follow it.
    EXPECT_EQ(r.err, "t.scenario:2: expected event 0x000100E4 0, got no event\n"
                     "t.scenario:4: expected right readout \" 18\", got \"  0\"\n"
                     "t.scenario:5: expected left readout \"  1\", got \"\"\n"
                     "t.scenario:6: expected knob 1, got 0\n"
                     "t.scenario:7: expected tooltip \"Yaw\", got \"Torque Induced Yaw, click left or right half to "
                     "trim\"\n"
                     "t.scenario:8: expected cursor up at (150, 300), got down\n"
                     "t.scenario:13: expected event 0x000100E4 5, got event 0x000100E4 -100 at frame 3\n"
                     "t.scenario:14: expected no event, got event 0x000100E4 100 at frame 4 (and 0 more)\n");
    EXPECT_NE(r.out.find("t.scenario: 1 of 9 expectations held; 4 frames, 2 key events"), std::string::npos) << r.out;
    // The times follow frame / 18: frame 3 is 0.167 s and frame 4 is 0.222 s.
    EXPECT_EQ(Events(), "frame,time_s,event,value\n3,0.167,0x000100E4,-100\n4,0.222,0x000100E4,100\n")
        << "a failed run still writes its events";
}

// The press calls once, then from 0.5 s on 10 times a second, as the help
// tells; a hold of S seconds runs S * 18 frames.
TEST_F(RunnerTest, HoldRepeatsAtTheRateTheHelpPrints)
{
    // The test asserts on the help text itself, so the help and the timing tested below cannot
    // drift apart.
    EXPECT_NE(HelpText(Options::Run).find("at the press, then after 0.5 s\n10 times a second; frames run at 18 a "
                                          "second"),
              std::string::npos);
    const RunResult r = Run("hold 450 300 1\n"          // 18 frames: the press and 6 repeats
                            "expect knob 4\n"
                            "expect readout right \"  4\"\n"
                            "hold 150 300 0.5\n"        // 9 frames: the press and one repeat at 0.5 s
                            "expect knob 3\n"
                            "hold 150 300 0.45\n"       // 8 frames: the press alone
                            "expect knob 2\n");
    EXPECT_EQ(r.status, ExitOk) << r.err;
    // The hold lengths become 1 × 18, 0.5 × 18 and 0.45 × 18 frames. The last, 8.1, comes out as
    // 8.
    EXPECT_EQ(stage->frames(), 18 + 9 + 8);
    EXPECT_EQ(YawAmount, 400);
}

// TIY's tree: the face 1, the right readout 1.1 under it, the left 1.1.1,
// the knob 1.1.1.1. A place names the readout as left and right do.
TEST_F(RunnerTest, ReadoutsByTreePlace)
{
    const RunResult r = Run("hold 450 300 3.2\n"
                            "expect readout 1.1 \" 18\"\n"
                            "expect readout right \" 18\"\n"
                            "expect readout 1.1.1 \"\"\n"
                            "expect readout 1.1 \"  1\"\n");
    EXPECT_EQ(r.status, ExitFailed);
    EXPECT_EQ(r.err, "t.scenario:5: expected 1.1 readout \"  1\", got \" 18\"\n");
    for (const char* place : {"1", "1.1.1.1", "2", "1.2"}) {
        const RunResult bad = Run(std::string("frame\nexpect readout ") + place + " \"\"\n");
        EXPECT_EQ(bad.status, ExitBadInput) << place;
        EXPECT_EQ(bad.err, std::string("t.scenario:2: 'expect readout ") + place + "': no string element at " + place +
                               " in the tree\n")
            << place;
    }
}

TEST_F(RunnerTest, SnapshotPathsAreTakenFromTheOutFolder)
{
    // Snapshot names are joined to out_dir as written. The shots/ folder is created, and ".." is
    // kept rather than folded away, both on disk and in the printed "wrote" line.
    const RunResult r = Run("frame\nsnapshot shots/a.png\nsnapshot shots/../b.png\n");
    EXPECT_EQ(r.status, ExitOk) << r.err;
    for (const std::string& path : {out_dir + "/shots/a.png", out_dir + "/shots/../b.png"}) {
        // Checks the first four bytes against the start of the standard PNG signature.
        EXPECT_EQ(ReadFile(path).substr(0, 4), "\x89PNG") << path;
        EXPECT_NE(r.out.find("wrote " + path + "\n"), std::string::npos) << r.out;
    }
    EXPECT_NE(r.out.find("2 snapshots"), std::string::npos) << r.out;
}

// Checked before anything runs: nothing of the scenario is played. A gauge
// alone has no placement for a line to name.
TEST_F(RunnerTest, PressesOffTheFaceAndPlacementsNamedAreRefused)
{
    // The face is 600 × 600, so each coordinate must lie in 0..599. The "in …" suffix is refused
    // for any placement form, whether a name or a pair of numbers.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"expect knob 0 in gauge00",
         "t.scenario:2: 'in gauge00' names a placement of a panel window, and a gauge alone has none\n"},
        {"expect cursor 1 2 up in 1 2",
         "t.scenario:2: 'in 1 2' names a placement of a panel window, and a gauge alone has none\n"},
        {"click 600 300", "t.scenario:2: point (600, 300) is off the 600 x 600 face: a click there would reach nothing\n"},
        {"click 300 600 right",
         "t.scenario:2: point (300, 600) is off the 600 x 600 face: a click there would reach nothing\n"},
        {"hold -1 0 1", "t.scenario:2: point (-1, 0) is off the 600 x 600 face: a hold there would reach nothing\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = Run(std::string("frame\n") + c.line + "\nexpect knob 0\n");
        EXPECT_EQ(r.status, ExitBadInput) << "case " << c.line;
        EXPECT_EQ(r.err, c.error) << "case " << c.line;
        // A frame count of zero proves the first line, "frame", was never played: the whole
        // scenario is checked before anything runs.
        EXPECT_EQ(stage->frames(), 0) << "case " << c.line;
    }
    // The corners 599,599 and 0,0 are the furthest points still on the face.
    const RunResult edge = Run("click 599 599\nhold 0 0 0.1\nexpect knob 0\n");
    EXPECT_EQ(edge.status, ExitOk) << edge.err;
}

// A run that checks nothing says so; with --strict it fails. A scenario
// whose expectations are all snapshots being written still holds them.
TEST_F(RunnerTest, AScenarioThatChecksNothingSaysSo)
{
    RunOptions strict;
    strict.strict = true;
    RunOptions strict_update = strict;
    strict_update.update_snapshots = true;
    // An absolute scenario path, so that messages carry the full file name and the "wrote" line
    // shows where a.png lands.
    const std::string file = out_dir + "/t.scenario", events = "; events in " + out_dir + "/events.csv\n";
    const std::string wrote = "wrote " + out_dir + "/a.png\n";
    // A plain snapshot line writes a picture but is not an expectation: "frame 2" runs 2 frames
    // and still nothing is checked.
    const std::string checks_nothing = file + ": holds no expectation, nothing was checked; 2 frames, 0 key events, "
                                              "1 snapshot" + events;
    const struct {
        const char* text;
        RunOptions options;
        int status;
        std::string out, err;
    } cases[] = {
        {"# only a comment\rframe 2\rsnapshot a.png\r", {}, ExitOk, wrote + checks_nothing, ""},
        {"frame 2\nsnapshot a.png\n", strict, ExitFailed, wrote + checks_nothing,
         file + ": holds no expectation, and --strict asks for at least one\n"},
        {"frame\nexpect no-event\n", strict, ExitOk,
         file + ": 1 of 1 expectations held; 1 frame, 0 key events, 0 snapshots" + events, ""},
        {"frame\nexpect snapshot a.png\n", strict_update, ExitOk,
         wrote + file + ": 0 of 0 expectations held; 1 frame, 0 key events, 0 snapshots" + events + file +
             ": 1 reference written\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Resets the stage between cases so that frame counts and events start again from zero.
        StartFresh();
        const RunResult r = Run(c.text, file, c.options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        // No variable is set in any case, so only the header is ever written.
        EXPECT_EQ(Events(), "frame,time_s,event,value\n");
    }
}

// Texts from the scenario and from the module come back printable and cut
// short: neither can send the terminal an escape.
TEST_F(RunnerTest, ExpectedAndGotArePrintable)
{
    // The tooltip runs past 60 characters, so the expected text in the message is cut to 60 with
    // "..." added.
    const std::string tooltip(100, 'T');
    // The readout text carries a raw escape byte, which must come back spelled as \x1B.
    const RunResult r = Run("frame\nexpect readout left \"\x1B[2J\"\nexpect tooltip \"" + tooltip + "\"\n");
    EXPECT_EQ(r.status, ExitFailed);
    EXPECT_EQ(r.err, "t.scenario:2: expected left readout \"\\x1B[2J\", got \"\"\n"
                     "t.scenario:3: expected tooltip \"" + tooltip.substr(0, 60) +
                         "...\", got \"Torque Induced Yaw, click left or right half to trim\"\n");
}

TEST_F(RunnerTest, UnwritableOutFolderIsRefusedBeforeTheRun)
{
    // The temp folder is still empty here, so remove() takes it away and a plain file can stand at
    // its path.
    std::filesystem::remove(out_dir);
    std::ofstream(out_dir) << "a file where the folder should be";
    EventsCsv events;
    std::string error;
    EXPECT_FALSE(events.Open(stage.get(), out_dir, &error));
    // rfind(…, 0) == 0 tests for a prefix. What follows the colon comes from the system and is not
    // pinned.
    EXPECT_EQ(error.rfind("cannot create folder " + out_dir + ": ", 0), 0u) << error;
}

// events.csv holds its header from the start and each event once flushed,
// before the run ends: whatever ends it, the events so far are on disk.
TEST_F(RunnerTest, EventsAreOnDiskAsTheyAreSent)
{
    // EventsCsv is driven by hand here, without Run, so each step of writing can be observed.
    EventsCsv events;
    std::string error;
    // Open writes the header at once.
    ASSERT_TRUE(events.Open(stage.get(), out_dir, &error)) << error;
    EXPECT_EQ(Events(), "frame,time_s,event,value\n");
    stage->SetVariable(558, 0.4);
    stage->RunFrame();
    // Flush is needed before the read, so the row is on disk while the file is still open.
    events.Flush();
    EXPECT_EQ(Events(), "frame,time_s,event,value\n1,0.056,0x000100E4,0\n");
    ASSERT_TRUE(events.Close(&error)) << error;
    stage->SetVariable(558, 0.5);
    stage->RunFrame();
    // 0.4 to 0.5 would send an event, but after Close nothing more is appended.
    EXPECT_EQ(Events(), "frame,time_s,event,value\n1,0.056,0x000100E4,0\n") << "closed, it watches no more";
}

// References live beside the scenario; --update-snapshots writes them, a
// differing frame fails with where and how much, and its actual and diff
// pictures in the out folder.
TEST_F(RunnerTest, SnapshotsAgainstReferencesBesideTheScenario)
{
    // The scenarios folder does not exist at first. Only the scenario's path matters, since the
    // reference is resolved beside it as refs/zero.png.
    const std::string folder = out_dir + "/scenarios", file = folder + "/s.scenario";
    const std::string reference = folder + "/refs/zero.png";
    const std::string text = "frame\nexpect snapshot refs/zero.png\n";

    RunResult r = Run(text, file);
    // A missing reference stops the run as bad input. The error hints at --update-snapshots, and
    // the summary line is left out.
    EXPECT_EQ(r.status, ExitBadInput);
    EXPECT_EQ(r.err, file + ":2: cannot read reference " + reference +
                         ": No such file or directory (run --update-snapshots writes it)\n");
    EXPECT_EQ(r.out, "") << "one line for the run that stopped, not the counts of half a run as well";
    EXPECT_EQ(Events(), "frame,time_s,event,value\n") << "the events so far";

    RunOptions update;
    update.update_snapshots = true;
    r = Run(text, file, update);
    EXPECT_EQ(r.status, ExitOk) << r.err;
    EXPECT_NE(r.out.find("wrote " + reference + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(file + ": 1 reference written\n"), std::string::npos) << r.out;

    // The same frame against the reference it just wrote holds.
    r = Run(text, file);
    EXPECT_EQ(r.status, ExitOk) << r.err;
    EXPECT_NE(r.out.find(file + ": 1 of 1 expectations held"), std::string::npos) << r.out;

    // Three clicks turn the knob and write " 1" in the right readout.
    r = Run("click 450 300\nclick 450 300\nclick 450 300\nframe\nexpect snapshot refs/zero.png\n", file);
    EXPECT_EQ(r.status, ExitFailed);
    const std::string start = file + ":5: snapshot differs from " + reference + ": ";
    // Checks that the message starts with the scenario line and reference before its numbers are
    // parsed.
    ASSERT_EQ(r.err.rfind(start, 0), 0u) << r.err;
    long long over = 0;
    int x0, x1, y0, y1, largest;
    // All six numbers must parse: count over tolerance, x range, y range and largest channel
    // difference.
    ASSERT_EQ(sscanf(r.err.c_str() + start.size(), "%lld pixels over tolerance in %d..%d, %d..%d, largest difference %d",
                     &over, &x0, &x1, &y0, &y1, &largest),
              6)
        << r.err;
    EXPECT_GT(over, 0);
    EXPECT_LE(x0, x1);
    EXPECT_LT(x1, 600);
    EXPECT_LE(largest, 255);

    // The diff marks exactly the pixels counted, all inside the box.
    DecodedPng diff, actual;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadFileBytes(out_dir + "/zero.diff.png", &bytes));
    ASSERT_TRUE(DecodePng(bytes, &diff, &error)) << error;
    ASSERT_TRUE(ReadFileBytes(out_dir + "/zero.actual.png", &bytes));
    ASSERT_TRUE(DecodePng(bytes, &actual, &error)) << error;
    // The actual picture is the frame the stage holds after the run.
    EXPECT_EQ(actual.rgb, stage->frame().rgb);
    long long red = 0;
    // Pure red (255, 0, 0) is the diff's mark for a counted pixel.
    for (int y = 0; y < diff.height; ++y)
        for (int x = 0; x < diff.width; ++x) {
            const uint8_t* p = &diff.rgb[(size_t(y) * diff.width + x) * 3];
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) {
                ++red;
                EXPECT_TRUE(x >= x0 && x <= x1 && y >= y0 && y <= y1) << x << ", " << y;
            }
        }
    EXPECT_EQ(red, over);

    // The same frame passes with that many pixels allowed, or at the largest
    // difference as the tolerance, and not with one pixel fewer.
    const std::string again = "frame\nexpect snapshot refs/zero.png ";
    // Two numbers give a channel tolerance of 0 and an allowed pixel count. One number gives the
    // channel tolerance alone.
    EXPECT_EQ(Run(again + "0 " + std::to_string(over) + "\n", file).status, ExitOk);
    EXPECT_EQ(Run(again + std::to_string(largest) + "\n", file).status, ExitOk);
    EXPECT_EQ(Run(again + "0 " + std::to_string(over - 1) + "\n", file).status, ExitFailed);
}

// A reference is written where it is read, in the scenario's folder: one
// --update-snapshots would write above it, or anywhere else, is refused
// before anything runs. Only read, it may be anywhere.
TEST_F(RunnerTest, ReferencesWrittenStayInTheScenarioFolder)
{
    // With --update-snapshots, a name that leaves the scenario's folder is refused before any
    // frame runs, whether it climbs out by ".." or is absolute.
    const std::string folder = out_dir + "/scenarios", file = folder + "/s.scenario";
    RunOptions update;
    update.update_snapshots = true;
    for (const std::string& name : {std::string("../above.png"), std::string("refs/../../above.png"),
                                    out_dir + "/absolute.png"}) {
        const RunResult r = Run("frame\nexpect snapshot " + name + "\n", file, update);
        EXPECT_EQ(r.status, ExitBadInput) << name;
        EXPECT_EQ(r.err, file + ":2: reference '" + name +
                             "' would be written outside the scenario's folder by --update-snapshots: give a name "
                             "inside it\n");
        EXPECT_EQ(stage->frames(), 0) << name;
    }
    // Refused means nothing was written in either place.
    EXPECT_FALSE(std::filesystem::exists(out_dir + "/above.png"));
    EXPECT_FALSE(std::filesystem::exists(out_dir + "/absolute.png"));

    // refs/../zero.png folds back inside the scenario's folder, so writing it is allowed.
    RunResult r = Run("frame\nexpect snapshot refs/../zero.png\n", file, update);
    EXPECT_EQ(r.status, ExitOk) << r.err;
    // When only reading, a path that leaves the folder and comes back to the same file is
    // accepted.
    r = Run("frame\nexpect snapshot ../scenarios/zero.png\n", file);
    EXPECT_EQ(r.status, ExitOk) << r.err;
}

// Each refused with its one line before anything is decoded or compared,
// the run stopped there and its events written; none may wait, crash or
// take the memory a device would give.
TEST_F(RunnerTest, ReferencesThatCannotBeComparedAreBadInput)
{
    // A reference is built for each way a read or comparison cannot proceed: a folder, a wrong
    // size, text, a truncated PNG, a device and a FIFO.
    const std::string folder = out_dir + "/scenarios", file = folder + "/s.scenario";
    std::filesystem::create_directories(folder + "/folder.png");
    std::string error;
    ASSERT_TRUE(WritePng(folder + "/small.png", RgbImage{2, 2, std::vector<uint8_t>(2 * 2 * 3)}, &error)) << error;
    std::ofstream(folder + "/text.png") << "not a picture";
    std::vector<uint8_t> cut;
    // A 600 × 600 frame at 3 bytes a pixel has rows of 1800 bytes. Keeping half the encoded bytes
    // cuts the file mid-stream.
    ASSERT_TRUE(EncodePng(600, 600, std::vector<uint8_t>(600 * 600 * 3, 9).data(), 1800, &cut, &error)) << error;
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(WriteFileBytes(folder + "/cut.png", cut, &error)) << error;
    std::filesystem::create_symlink("/dev/zero", folder + "/zero.png");
    // Opening it to read would block with no writer, so it must be refused by its file type before
    // any read.
    ASSERT_EQ(mkfifo((folder + "/fifo.png").c_str(), 0600), 0) << "a FIFO no one writes to";
    const std::string hint = " (run --update-snapshots writes it)";
    const struct {
        const char* name;
        std::string error;
    } cases[] = {
        {"small.png", "reference " + folder + "/small.png is 2 x 2, the frame 600 x 600 (another --scale?)"},
        {"text.png", "reference " + folder + "/text.png is not a PNG this host reads: not a PNG"},
        {"cut.png", "reference " + folder + "/cut.png is not a PNG this host reads: cut short: a chunk runs past the end of the file, or there is no IEND"},
        {"zero.png", "cannot read reference " + folder + "/zero.png: a device, not a file" + hint},
        {"fifo.png", "cannot read reference " + folder + "/fifo.png: a pipe or FIFO, not a file" + hint},
        {"folder.png", "cannot read reference " + folder + "/folder.png: a folder, not a file" + hint},
    };
    for (const auto& c : cases) {
        // events.csv is removed first, so the check below proves this very run wrote it.
        std::filesystem::remove(out_dir + "/events.csv");
        const RunResult r = Run(std::string("click 450 300\nframe\nexpect snapshot ") + c.name + "\nexpect knob 5\n", file);
        EXPECT_EQ(r.status, ExitBadInput) << c.name;
        EXPECT_EQ(r.err, file + ":3: " + c.error + "\n") << c.name;
        EXPECT_EQ(ReadFile(out_dir + "/events.csv"), "frame,time_s,event,value\n") << c.name;
    }
}

}  // namespace
