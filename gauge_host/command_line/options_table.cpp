/*
 * Defines the rows of the option table; each row's parse function receives the option's value
 * words and writes the result into Options. A value that does not parse fails through SetError,
 * with a message that echoes the given words and states the accepted range or choices. Most rows
 * store a string or a bounded number directly. --click and --var instead append a SnapshotStep to
 * Options::steps, so the steps play in the order they were given. Bounds come from options.h and
 * the scenario headers, and each help string spells them out by hand.
 */
#include "gauge_host/command_line/options_table.h"

#include "common/numbers.h"
#include "common/set_error.h"
#include "common/text_format.h"
#include "gauge_host/records/record_walk.h"
#include "gauge_host/pictures/scenario_animation.h"

namespace {

using Values = std::vector<std::string>;
using C = ScenarioCommand;

// Reads a whole number within range into out. On failure the message reads "NAME TEXT: not RANGE",
// with the unit given, and nothing is promised about out.
bool WholeOption(const char* name, const std::string& text, WholeRange range, const char* unit, int* out,
                 std::string* error)
{
    if (!ReadWholeNumber(text, range, out))
        return SetError(error, std::string(name) + " " + Echoed(text) + ": not " + RangeText(range, unit));
    return true;
}

bool ParseClick(const Values& v, Options* o, std::string* error)
{
    // The two or three given words, echoed once here for both error messages.
    const std::string given = Echoed(v[0] + " " + v[1] + (v.size() > 2 ? " " + v[2] : ""));
    const WholeRange coordinates{-MaxCoordinate, MaxCoordinate}, counts{1, MaxClicks};
    C::Click click;
    SnapshotStep step;
    // X and Y must both parse within plus or minus MaxCoordinate before anything is stored. When
    // COUNT is absent, step.times keeps its default of 1: "--click 40 60" gives one click, and
    // "--click 40 60 3" gives times 3.
    if (!ReadWholeNumber(v[0], coordinates, &click.at.x) || !ReadWholeNumber(v[1], coordinates, &click.at.y))
        return SetError(error, "--click " + given + ": X Y are not two whole numbers of face pixels");
    // COUNT must lie from 1 to MaxClicks (10000), so a zero or negative count is refused.
    if (v.size() > 2 && !ReadWholeNumber(v[2], counts, &step.times))
        return SetError(error, "--click " + given + ": COUNT is not " + RangeText(counts));
    step.command.arguments = click;
    // Appending keeps --click and --var steps together in command-line order, which is the order
    // snapshot plays them.
    o->steps.push_back(step);
    return true;
}

bool ParseVar(const Values& v, Options* o, std::string* error)
{
    C::SetVariable set;
    // The variable number must lie within VariableNumbers, and the message states that range as 0
    // to 0xFFFFFFFF. The help says both decimal and 0x hex are accepted.
    if (!ReadWholeNumber(v[0], VariableNumbers, &set.variable))
        return SetError(error, "--var " + Echoed(v[0]) + ": not a variable number from 0 to 0xFFFFFFFF");
    if (!ReadRealNumber(v[1], {}, &set.value))
        return SetError(error, "--var " + Echoed(v[0] + " " + v[1]) + ": VALUE is not a number");
    // The SnapshotStep's times keeps its default of 1, so each --var is played once.
    o->steps.push_back({{0, set}});
    return true;
}

}  // namespace

// Each of these lambdas stores the value with the comma operator and then yields true, so the
// option never fails.
const Option GaugeOption = {"--gauge", "NAME", "the gauge to use (default: the first)",
                            [](const Values& v, Options* o, std::string*) { return o->stage.gauge = v[0], true; }};
const Option AreasOption = {"--areas", "OUT.png",
                            "draw the mouse areas over the face, tinted by cursor,\n"
                            "with their outlines; the printed table is the legend.\n"
                            "Overlapping children and areas outside the gauge are\n"
                            "reported as warnings.",
                            [](const Values& v, Options* o, std::string*) { return o->areas = v[0], true; }};
const Option OutOption = {"--out", "DIR",
                          "where events.csv and the snapshots go (default out/ and the\n"
                          "first SCENARIO's name); several go in DIR/NAME;\n"
                          "one run at a time: another run's folder is refused",
                          [](const Values& v, Options* o, std::string*) { return o->out_dir = v[0], true; }};
const Option JUnitOption = {"--junit", "FILE.xml",
                            "also write a JUnit XML report, as CI systems read it: a\n"
                            "testcase per scenario, its failed lines, its time",
                            [](const Values& v, Options* o, std::string*) { return o->junit = v[0], true; }};
const Option ScaleOption = {"--scale", "S", "frame pixels per face pixel, 0.1 to 8 (default 1)",
                            [](const Values& v, Options* o, std::string* error) {
                                const RealRange scales{MinScale, MaxScale};
                                // The scale must lie between MinScale and MaxScale (0.1 to 8) and
                                // is written straight into the view used for drawing.
                                if (!ReadRealNumber(v[0], scales, &o->view.scale))
                                    return SetError(error, "--scale " + Echoed(v[0]) + ": not " + RangeText(scales));
                                return true;
                            }};
const Option LightOption = {"--light", "day|night", "at night all but the bright elements are dimmed (default day)",
                            [](const Values& v, Options* o, std::string* error) {
                                // Only the exact words "day" and "night" are accepted, so "Night"
                                // or "dark" is refused.
                                if (v[0] != "day" && v[0] != "night")
                                    return SetError(error, "--light " + Echoed(v[0]) + ": should be day or night");
                                o->view.light = v[0] == "night" ? Light::Night : Light::Day;
                                return true;
                            }};
// The value words "X Y [COUNT]" show that COUNT may be left out, which is why ParseClick checks
// v.size() before reading a third word.
const Option ClickOption = {"--click", "X Y [COUNT]",
                            "COUNT left clicks (default 1, at most 10000) at face pixel\n"
                            "(X, Y) -- a panel's window pixel -- each as run's click: a\n"
                            "frame after it; repeatable",
                            ParseClick};
const Option VarOption = {"--var", "N VALUE", "host variable N (decimal or 0x hex) reads VALUE; repeatable", ParseVar};
const Option SizeOption = {"--size", "PIXELS",
                           "the gauge's (or panel window's) width in the window, 100\n"
                           "to 2400 (default: its own size); the window can be resized",
                           [](const Values& v, Options* o, std::string* error) {
                               // The width must lie from MinShowSize to MaxShowSize. The default 0
                               // in Options means the gauge's own size, and that value can only
                               // come from leaving --size out.
                               return WholeOption("--size", v[0], {MinShowSize, MaxShowSize}, "pixels", &o->size,
                                                  error);
                           }};
const Option LogOption = {"--log", "FILE",
                          "also write each key event to FILE as it comes, in the\n"
                          "columns of run's events.csv",
                          [](const Values& v, Options* o, std::string*) { return o->log = v[0], true; }};
// A null value makes this a flag: usage shows it without value words, and the parse ignores its
// values.
const Option UpdateSnapshotsOption = {
    "--update-snapshots", nullptr,
    "write every reference an 'expect snapshot' names, instead\n"
    "of checking it; each in the scenario's folder",
    [](const Values&, Options* o, std::string*) { return o->update_snapshots = true; }};
const Option StrictOption = {"--strict", nullptr,
                             "a scenario that holds no expectation fails, exit 1 (by\n"
                             "default it passes, its closing line saying it checked\n"
                             "nothing); describe: a panel's warnings fail too; run,\n"
                             "snapshot: a placement drawn as a placeholder fails",
                             [](const Values&, Options* o, std::string*) { return o->strict = true; }};
const Option AnimationOption = {"--animation", "FILE.png",
                                "also write the run as an animated PNG (APNG) at --scale,\n"
                                "frame by frame as it runs; identical consecutive frames\n"
                                "become one longer frame",
                                [](const Values& v, Options* o, std::string* error) {
                                    // The name needs at least one character before a ".png"
                                    // ending, so ".png" alone is refused. The comparison is
                                    // case-sensitive, so "a.PNG" is refused too.
                                    if (v[0].size() < 5 || v[0].compare(v[0].size() - 4, 4, ".png") != 0)
                                        return SetError(error, "--animation " + Echoed(v[0]) +
                                                                   ": the file should end in .png");
                                    o->animation = v[0];
                                    return true;
                                }};
const Option FpsOption = {"--fps", "N", "the animation's frames a second, 1 to 100 (default 18, the scenario's)",
                          [](const Values& v, Options* o, std::string* error) {
                              // The help's "1 to 100" is written by hand and must be kept in step
                              // with MinAnimationFps and MaxAnimationFps.
                              return WholeOption("--fps", v[0], {MinAnimationFps, MaxAnimationFps},
                                                 "frames a second", &o->fps, error);
                          }};
const Option RecordOption = {"--record", "FILE.scenario",
                             "write the session, when the window closes, as a scenario:\n"
                             "clicks, holds, variable changes and the frames between\n"
                             "them, then expect lines for the key events sent, both\n"
                             "readouts and the knob (of each placement, in a panel\n"
                             "window); gauge-host run replays it. A reload starts the\n"
                             "recording again.",
                             [](const Values& v, Options* o, std::string*) { return o->record = v[0], true; }};
const Option FpuOption = {"--fpu", "24|53|64", "x87 precision set for every call into the module (default 53)",
                          [](const Values& v, Options* o, std::string* error) {
                              // Only the three exact strings pass, so "053" or "32" are refused
                              // here. The read that follows, within 24 to 64, then succeeds for
                              // each of the three.
                              if (v[0] != "24" && v[0] != "53" && v[0] != "64")
                                  return SetError(error, "--fpu " + Echoed(v[0]) +
                                                             ": should be 24, 53 or 64 (bits of x87 precision)");
                              return ReadWholeNumber(v[0], {24, 64}, &o->fpu_bits);
                          }};
const Option CallTimeoutOption = {"--call-timeout", "S",
                                  "a call into the module that takes longer ends the run, exit 2\n"
                                  "(default 5 s; 0: no limit)",
                                  [](const Values& v, Options* o, std::string* error) {
                                      // Zero is inside the range and means no limit. The upper
                                      // bound is MaxCallTimeout (3600 seconds).
                                      return WholeOption("--call-timeout", v[0], {0, MaxCallTimeout}, "seconds",
                                                         &o->call_timeout, error);
                                  }};
const Option WindowOption = {"--window", "N|TITLE|VCockpitNN",
                             "a panel configuration's window: its number, its title or\n"
                             "its section's name (default: the first that places a gauge)",
                             [](const Values& v, Options* o, std::string*) { return o->stage.window = v[0], true; }};
const Option GaugesOption = {"--gauges", "DIR",
                             "the simulator's gauges folder: a panel's modules are looked\n"
                             "for in the panel's own folder, then here",
                             [](const Values& v, Options* o, std::string*) { return o->stage.gauges_folder = v[0], true; }};
