/*
 * Defines every scenario command as a Parse, Run and Write overload for its argument kind, and
 * binds them into one table of rows that the parser, the player and the line writer look up by the
 * variant's index. Parse turns a line's tokens into the kind's arguments through ArgumentReader;
 * Run plays them on the player's stage, reporting an expectation through Check or refusing the
 * command; Write gives back argument text that Parse reads the same way. Commands that read a
 * gauge go through PlacementMeant, which picks one placement of a panel window from the line's
 * `in` name, the only placement, or the cursor's point.
 */
#include "gauge_host/scenario/scenario_commands.h"

#include <math.h>

#include <algorithm>

#include "common/file_bytes.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/png/png_decoder.h"
#include "common/set_error.h"
#include "common/text_format.h"
#include "gauge_host/placed_gauge/gauge_readings.h"
#include "gauge_host/records/record_lookup.h"
#include "gauge_host/pictures/frame_comparison.h"
#include "gauge_host/pictures/output_files.h"
#include "gauge_host/scenario/scenario_arguments.h"
#include "gauge_host/scenario/scenario_player.h"
#include "gauge_host/stage/stage.h"

namespace {

using C = ScenarioCommand;

constexpr double KnobTolerance = 1e-6;  // degrees; the knob's values are whole numbers
constexpr WholeRange EventNumbers{0, UINT32_MAX};
const std::string Words32Text = "a number from 0 to 0xFFFFFFFF";  // a variable's or an event's
const std::vector<const char*> Buttons = {"left", "right"};
const std::vector<const char*> CursorWords = {"up", "down", "none"};
// Parallel to CursorWords: the word at index i stands for the cursor at index i, which both Parse
// and Write rely on.
const int32_t Cursors[] = {CURSOR_UP_ARROW, CURSOR_DOWN_ARROW, CURSOR_NONE};

std::string EventText(uint32_t event, int32_t value) { return "event " + KeyEventText(event, value); }

// "event 0x000100E4 -3000 at frame 32", and from a placement with a key " from gauge01".
std::string SentEvent(const Stage& stage, const PlacedKeyEvent& sent)
{
    const KeyEventRecord& e = sent.event;
    const std::string& key = stage.key(sent.placement);
    return EventText(e.event, e.value) + " at frame " + std::to_string(e.frame) + (key.empty() ? "" : " from " + key);
}

// For messages only: the text is Echoed and not escaped, unlike QuoteScenarioText, which writes
// text a line reads back.
std::string Quoted(const std::string& text) { return std::string("\"").append(Echoed(text)).append("\""); }

// A file name as one word, quoted when a bare word could not hold it.
std::string FileWord(const std::string& file)
{
    // An empty name, or one holding a space, tab, # or quote, is quoted, since the parser would
    // not read it back as one bare word.
    return file.empty() || file.find_first_of(" \t#\"") != std::string::npos ? QuoteScenarioText(file) : file;
}

const ElementState* ReadoutAt(const PlacedGauge& host, const std::string& place)
{
    // TreePlaces gives one place per element in tree order, so index i also indexes
    // host.elements(); only a string element matches, so a place on a needle yields null.
    const std::vector<std::string> places = TreePlaces(host.gauge().elements);
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i] == place && host.elements()[i].record->header.kind == ELEMENT_TYPE_STRING)
            return &host.elements()[i];
    return nullptr;
}

// "1", "2.1", "1.10.3": whole numbers from 1, joined by dots.
bool IsPlace(const std::string& text)
{
    // digit_before says a digit ends the text so far: a dot needs a digit before it and a
    // character after it, and a 0 may not start a number. "1.10.3" and "10" pass; "0", "01", "1.",
    // ".1", "1..2" and "" fail.
    bool digit_before = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.' && digit_before && i + 1 < text.size())
            digit_before = false;
        else if (text[i] >= '0' && text[i] <= '9' && (digit_before || text[i] != '0'))
            digit_before = true;
        else
            return false;
    }
    return digit_before;
}

// --- var N VALUE
bool Parse(ArgumentReader& a, C::SetVariable* v)
{
    return a.Whole(0, VariableNumbers, "variable", Words32Text, &v->variable) && a.Real(1, "value", &v->value);
}
// No frame runs here; the stage holds the value for frames run later.
bool Run(ScenarioPlayer& p, const C&, const C::SetVariable& v)
{
    p.stage.SetVariable(v.variable, v.value);
    return true;
}
std::string Write(const C::SetVariable& v) { return std::to_string(v.variable) + " " + ExactNumber(v.value); }

// --- frame [COUNT]
bool Parse(ArgumentReader& a, C::RunFrames* f)
{
    const WholeRange counts{1, MaxFrameCount};
    // With no argument the count stays 1; Write mirrors this by writing nothing for 1.
    return a.size() == 0 || a.Whole(0, counts, "frame count", RangeText(counts), &f->count);
}
bool Run(ScenarioPlayer& p, const C&, const C::RunFrames& f)
{
    for (int i = 0; i < f.count; ++i)
        p.RunFrame();
    return true;
}
std::string Write(const C::RunFrames& f) { return f.count == 1 ? "" : std::to_string(f.count); }

// --- click X Y [left|right]
bool Parse(ArgumentReader& a, C::Click* click)
{
    int button = 0;
    // A third word, when present, must be left or right; index 1 is right, and without a third
    // word button stays 0, left.
    if (!a.Point(0, &click->at) || (a.size() == 3 && !a.Word(2, Buttons, "", &button)))
        return false;
    click->button = button == 1 ? MouseButton::Right : MouseButton::Left;
    return true;
}
bool Run(ScenarioPlayer& p, const C&, const C::Click& click)
{
    // Both the press and the release happen before the single frame runs.
    p.stage.Press(click.at.x, click.at.y, click.button);
    p.stage.Release();
    p.RunFrame();
    return true;
}
std::string Write(const C::Click& click)
{
    return PointText(click.at) + (click.button == MouseButton::Right ? " right" : "");
}

// --- hold X Y SECONDS
bool Parse(ArgumentReader& a, C::Hold* hold)
{
    if (!a.Point(0, &hold->at))
        return false;
    // Besides the range check, zero itself is refused, so a hold always lasts some time.
    if (a.quoted(2) || !ReadRealNumber(a.text(2), {0, MaxHoldSeconds}, &hold->seconds) || hold->seconds == 0)
        return SetError(a.error(), "hold time '" + Echoed(a.text(2)) +
                                       "' is not a number of seconds above 0, at most " +
                                       std::to_string(int(MaxHoldSeconds)));
    return true;
}
bool Run(ScenarioPlayer& p, const C&, const C::Hold& hold)
{
    p.stage.Press(hold.at.x, hold.at.y, MouseButton::Left);
    // Seconds times FramesPerSecond, rounded, but never fewer than one frame, so a hold too short
    // to round to a frame still runs one with the button down; the release comes after the frames,
    // with no further frame.
    const long frames = std::max(1L, lround(hold.seconds * FramesPerSecond));
    for (long i = 0; i < frames; ++i)
        p.RunFrame();
    p.stage.Release();
    return true;
}
// To the microsecond, as a recording writes a hold; every digit only when
// the scenario gave more.
std::string Write(const C::Hold& hold)
{
    return PointText(hold.at) + " " + FixedNumber(hold.seconds, 6);
}

// --- expect event EVENT VALUE
bool Parse(ArgumentReader& a, C::ExpectEvent* e)
{
    int64_t value;
    if (!a.Whole(0, EventNumbers, "event", Words32Text, &e->event) ||
        !a.Whole(1, {INT32_MIN, UINT32_MAX}, "event value", "a 32-bit number", &value))
        return false;
    // The range admits both signed and unsigned spellings, and the cast through uint32_t keeps the
    // low 32 bits: 4294951296 and -16000 both store -16000.
    e->value = int32_t(uint32_t(value));  // a 32-bit pattern such as 0xFFFFC180 is -16000
    return true;
}
bool Run(ScenarioPlayer& p, const C& c, const C::ExpectEvent& e)
{
    const std::string expected = EventText(e.event, e.value);
    PlacedKeyEvent got;
    // With no event left this is a failed check, not a refusal: Run still returns true, false
    // being kept for refusals and file errors.
    if (!p.TakeUnmatchedEvent(&got)) {
        p.Check(c, false, expected, "no event");
        return true;
    }
    p.Check(c, got.event.event == e.event && got.event.value == e.value, expected, SentEvent(p.stage, got));
    return true;
}
std::string Write(const C::ExpectEvent& e) { return KeyEventText(e.event, e.value); }

// --- expect no-event
bool Parse(ArgumentReader&, C::ExpectNoEvent*) { return true; }
bool Run(ScenarioPlayer& p, const C& c, const C::ExpectNoEvent&)
{
    PlacedKeyEvent oldest;
    // Reported once, not again by the next expectation.
    const int64_t unmatched = p.DropUnmatchedEvents(&oldest);
    if (unmatched == 0) {
        p.Check(c, true, "", "");
        return true;
    }
    // The oldest event is named and unmatched - 1 counts the rest: three left give "... (and 2
    // more)".
    p.Check(c, false, "no event", SentEvent(p.stage, oldest) + " (and " + std::to_string(unmatched - 1) + " more)");
    return true;
}
std::string Write(const C::ExpectNoEvent&) { return ""; }

// --- expect readout left|right|PLACE "TEXT"
bool Parse(ArgumentReader& a, C::ExpectReadout* r)
{
    int side = 0;
    // A place is tried first, as a bare dotted number; anything else must be left or right, so a
    // quoted "1.1" falls through to that check and fails.
    if (IsPlace(a.text(0)) && !a.quoted(0))
        r->readout = a.text(0);
    else if (a.Word(0, Buttons, "", &side))
        r->readout = Buttons[side];
    else
        return false;
    return a.Text(1, "the readout's text", &r->text);
}
bool Run(ScenarioPlayer& p, const C& c, const C::ExpectReadout& r)
{
    const PlacedGauge* gauge = GaugeMeant(p, c);
    if (!gauge)
        return false;
    const bool by_side = r.readout == "left" || r.readout == "right";
    // left and right are found by side through FindReadout; any other readout text is a place in
    // the element tree.
    const ElementState* readout = by_side ? FindReadout(*gauge, r.readout == "right") : ReadoutAt(*gauge, r.readout);
    // A missing element refuses the command rather than failing a check, since the gauge has
    // nothing to compare.
    if (!readout && by_side)
        return p.Refuse(c, "'expect readout' needs a gauge with two string elements, left and right");
    if (!readout)
        return p.Refuse(c, "'expect readout " + Echoed(r.readout) + "': no string element at " + Echoed(r.readout) +
                               " in the tree");
    const std::string got = gauge->Text(*readout);
    p.Check(c, got == r.text, Echoed(r.readout) + " readout " + Quoted(r.text), Quoted(got));
    return true;
}
std::string Write(const C::ExpectReadout& r) { return r.readout + " " + QuoteScenarioText(r.text); }

// --- expect knob DEGREES
bool Parse(ArgumentReader& a, C::ExpectKnob* k) { return a.Real(0, "knob value", &k->degrees); }
bool Run(ScenarioPlayer& p, const C& c, const C::ExpectKnob& k)
{
    const PlacedGauge* gauge = GaugeMeant(p, c);
    if (!gauge)
        return false;
    const ElementState* knob = FindKnob(*gauge);
    if (!knob)
        return p.Refuse(c, "'expect knob' needs a gauge with a needle element");
    // Passes within KnobTolerance: a knob at 89.9999999 meets expect knob 90.
    p.Check(c, fabs(knob->value - k.degrees) <= KnobTolerance, "knob " + ShortNumber(k.degrees),
            ShortNumber(knob->value));
    return true;
}
std::string Write(const C::ExpectKnob& k) { return ExactNumber(k.degrees); }

// --- expect tooltip "TEXT"
bool Parse(ArgumentReader& a, C::ExpectTooltip* t) { return a.Text(0, "the tooltip", &t->text); }
bool Run(ScenarioPlayer& p, const C& c, const C::ExpectTooltip& t)
{
    const PlacedGauge* gauge = GaugeMeant(p, c);
    if (!gauge)
        return false;
    // The tooltip comes from the gauge's mouse areas alone, not from any pointer position.
    const std::string got = GaugeTooltip(gauge->gauge().mouse_areas);
    p.Check(c, got == t.text, "tooltip " + Quoted(t.text), Quoted(got));
    return true;
}
std::string Write(const C::ExpectTooltip& t) { return QuoteScenarioText(t.text); }

// --- expect cursor X Y up|down|none
bool Parse(ArgumentReader& a, C::ExpectCursor* e)
{
    int which;
    if (!a.Point(0, &e->at) || !a.Word(2, CursorWords, "cursor ", &which))
        return false;
    e->cursor = Cursors[which];
    return true;
}
bool Run(ScenarioPlayer& p, const C& c, const C::ExpectCursor& e)
{
    size_t placement;
    if (!PlacementMeant(p, c, &placement))
        return false;
    // The placement found is used only to refuse an `in` that disagrees with the point; the cursor
    // is read from the stage's hit at the point.
    const int32_t got = p.stage.HitAt(e.at.x, e.at.y).cursor;
    p.Check(c, got == e.cursor,
            "cursor " + CursorName(e.cursor) + " at (" + std::to_string(e.at.x) + ", " + std::to_string(e.at.y) + ")",
            CursorName(got));
    return true;
}
std::string Write(const C::ExpectCursor& e)
{
    const size_t which = std::find(std::begin(Cursors), std::end(Cursors), e.cursor) - std::begin(Cursors);
    // A cursor value missing from Cursors gives which 3, past the table, and min turns it into the
    // last word, none.
    return PointText(e.at) + " " + CursorWords[std::min(which, CursorWords.size() - 1)];
}

// The frame the gauge last drew, or null with the refusal printed.
const Frame* DrawnFrame(ScenarioPlayer& p, const C& c)
{
    if (p.stage.has_frame())
        return &p.stage.frame();
    p.Refuse(c, "no frame to write: the gauge's draw routine never reached the draw service");
    return nullptr;
}

// Prints the path written, or refuses the command with the writer's message.
bool WriteFrame(ScenarioPlayer& p, const C& c, const Frame& frame, const std::string& path)
{
    std::string error;
    if (!WriteFramePng(frame, path, &error))
        return p.Refuse(c, error);
    p.Print("wrote " + path);
    return true;
}

bool ParsePngFile(ArgumentReader& a, size_t at, std::string* file)
{
    *file = a.text(at);
    const size_t n = file->size();
    // At least one character must come before .png, and the match is case-sensitive: "a.png"
    // passes; ".png" (n is 4) and "a.PNG" fail.
    if (n < 5 || file->compare(n - 4, 4, ".png") != 0)
        return SetError(a.error(), "snapshot file '" + Echoed(*file) + "' should end in .png");
    return true;
}

// The reference as a frame, or false with the refusal printed.
bool ReadReference(ScenarioPlayer& p, const C& c, const std::string& path, const Frame& drawn, Frame* reference)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(path, MaxPngFileBytes, &bytes, &error))
        return p.Refuse(c, "cannot read reference " + path + ": " + error + " (run --update-snapshots writes it)");
    // Its size from the header, before anything is decoded.
    int width, height;
    if (!PngSize(bytes, &width, &height, &error))
        return p.Refuse(c, "reference " + path + " is not a PNG this host reads: " + error);
    // Sizes come from the header alone, so a reference of the wrong size is refused without
    // decoding it; the message points at a different --scale.
    if (width != drawn.width || height != drawn.height)
        return p.Refuse(c, "reference " + path + " is " + std::to_string(width) + " x " + std::to_string(height) +
                               ", the frame " + std::to_string(drawn.width) + " x " + std::to_string(drawn.height) +
                               " (another --scale?)");
    // Decoded only once its size matches the frame, so the comparison gets two frames of equal
    // size.
    if (!DecodePngRgb(bytes, reference, &error))
        return p.Refuse(c, "reference " + path + " is not a PNG this host reads: " + error);
    return true;
}

// --- expect snapshot FILE.png [TOLERANCE [PIXELS]]
bool Parse(ArgumentReader& a, C::ExpectSnapshot* s)
{
    const WholeRange tolerances{0, MaxChannelTolerance};
    // The tolerance is read only when a second word exists and the pixel count only with a third,
    // so both default to 0, and then any pixel differing at all fails.
    return ParsePngFile(a, 0, &s->reference) &&
           (a.size() < 2 || a.Whole(1, tolerances, "tolerance", RangeText(tolerances), &s->tolerance)) &&
           (a.size() < 3 ||
            a.Whole(2, {0, MaxAllowedPixels}, "pixel count", "a whole number from 0 up", &s->allowed_pixels));
}
bool Run(ScenarioPlayer& p, const C& c, const C::ExpectSnapshot& s)
{
    const Frame* frame = DrawnFrame(p, c);
    if (!frame)
        return false;
    // The reference path is taken beside the scenario file, not in --out.
    const std::string folder = Utf8Of(PathFromUtf8(p.file()).parent_path());
    const std::string reference_path = PathIn(folder, s.reference);
    // With --update-snapshots the drawn frame becomes the reference: no comparison runs and no
    // check is counted, only references_written.
    if (p.options.update_snapshots) {
        if (!WriteFrame(p, c, *frame, reference_path))
            return false;
        ++p.references_written;
        return true;
    }
    Frame expected;
    if (!ReadReference(p, c, reference_path, *frame, &expected))
        return false;
    const FrameDifference d = CompareFrames(*frame, expected, s.tolerance);
    // Passes while the pixels over the channel tolerance are at most allowed_pixels: with PIXELS
    // 10, ten differing pixels still pass.
    if (d.over_tolerance <= s.allowed_pixels) {
        p.Check(c, true, "", "");
        return true;
    }
    // After the failure is reported, the drawn frame and a difference image go into --out as
    // NAME.actual.png and NAME.diff.png, NAME being the reference's stem: shots/dial.png gives
    // dial.actual.png.
    p.ExpectationFailed(c, "snapshot differs from " + reference_path + ": " + std::to_string(d.over_tolerance) +
                               " pixels over tolerance in " + std::to_string(d.x0) + ".." + std::to_string(d.x1) +
                               ", " + std::to_string(d.y0) + ".." + std::to_string(d.y1) + ", largest difference " +
                               std::to_string(d.largest));
    const std::string name = Utf8Of(PathFromUtf8(s.reference).stem());
    return WriteFrame(p, c, *frame, PathIn(p.out_dir, name + ".actual.png")) &&
           WriteFrame(p, c, DiffImage(*frame, expected, s.tolerance), PathIn(p.out_dir, name + ".diff.png"));
}
std::string Write(const C::ExpectSnapshot& s)
{
    std::string line = FileWord(s.reference);
    // Trailing defaults are dropped, but PIXELS needs TOLERANCE before it: 0 and 0 write nothing,
    // 0 and 5 write " 0 5", 3 and 0 write " 3".
    if (s.tolerance || s.allowed_pixels)
        line += Format(" %d", s.tolerance);
    if (s.allowed_pixels)
        line += Format(" %lld", (long long)s.allowed_pixels);
    return line;
}

// --- snapshot FILE.png
// A snapshot goes in --out, whatever its name says.
bool Parse(ArgumentReader& a, C::Snapshot* s)
{
    if (!ParsePngFile(a, 0, &s->file))
        return false;
    if (!StaysInside(s->file))
        return SetError(a.error(), "snapshot file '" + Echoed(s->file) +
                                       "' would be written outside --out: give a name inside it");
    return true;
}
bool Run(ScenarioPlayer& p, const C& c, const C::Snapshot& s)
{
    const Frame* frame = DrawnFrame(p, c);
    // A missing frame or a failed write has already refused the command, so false is passed on as
    // it is.
    if (!frame || !WriteFrame(p, c, *frame, PathIn(p.out_dir, s.file)))
        return false;
    ++p.snapshots;
    return true;
}
std::string Write(const C::Snapshot& s) { return FileWord(s.file); }

template <class Kind>
bool ParseAs(ArgumentReader& reader, C* command)
{
    // Parsed into a fresh Kind, so the command's arguments are replaced only when every argument
    // was read.
    Kind arguments;
    if (!Parse(reader, &arguments))
        return false;
    command->arguments = std::move(arguments);
    return true;
}

template <class Kind>
bool RunAs(ScenarioPlayer& player, const C& command)
{
    // TypeOf chooses the row from the variant's index, so the alternative held here is Kind.
    return Run(player, command, std::get<Kind>(command.arguments));
}

template <class Kind>
std::string WriteAs(const C& command)
{
    return Write(std::get<Kind>(command.arguments));
}

template <class Kind>
const FacePoint* PointOf(const C& command)
{
    return &std::get<Kind>(command.arguments).at;
}

// Flags combined per row; Row turns them into the table's booleans and point getters.
enum Effects { Draws = 1, PressesAt = 2, ReadsFrame = 4, Expects = 8, ReadsGauge = 16, ReadsGaugeAt = 32 };

// A row whose functions are the Parse, Run and Write above for its kind of
// arguments.
template <class Kind>
ScenarioCommandType Row(const char* name, const char* usage, const char* summary, int effects = 0)
{
    const FacePoint* (*pressed_at)(const C&) = nullptr;
    const FacePoint* (*reads_at)(const C&) = nullptr;
    // Only a kind with an at field can give its point; for any other kind both getters stay null
    // whatever the flags.
    if constexpr (requires(const Kind& k) { k.at; }) {
        if (effects & PressesAt)
            pressed_at = PointOf<Kind>;
        if (effects & ReadsGaugeAt)
            reads_at = PointOf<Kind>;
    }
    // The kind is the index a default Kind takes in the variant, such as 3 for C::Hold; Draws and
    // PressesAt both set one flag, and ReadsGauge and ReadsGaugeAt both set the reads-gauge flag.
    return {name,
            usage,
            summary,
            C::Arguments(Kind{}).index(),
            ParseAs<Kind>,
            RunAs<Kind>,
            WriteAs<Kind>,
            (effects & (Draws | PressesAt)) != 0,
            (effects & ReadsFrame) != 0,
            (effects & Expects) != 0,
            pressed_at,
            (effects & (ReadsGauge | ReadsGaugeAt)) != 0,
            reads_at};
}


// "gauge00, gauge01"
std::string Keys(const Stage& stage)
{
    std::vector<std::string> keys;
    for (size_t i = 0; i < stage.placements(); ++i)
        keys.push_back(stage.key(i));
    // Both separators are ", ", so the list ends without "or": "gauge00, gauge01, gauge02".
    return JoinWords(keys, ", ", ", ");
}

std::string PointWords(FacePoint at) { return Format("point (%d, %d)", at.x, at.y); }

// The placement the name names; "" or the refusal.
std::string Named(const Stage& stage, const PlacementName& in, size_t* placement)
{
    // A gauge shown alone has no placements to name, so any `in` is refused there.
    if (stage.gauge_alone())
        return "'in " + PlacementNameText(in) + "' names a placement of a panel window, and a gauge alone has none";
    if (in.by_point) {
        *placement = stage.At(in.at.x, in.at.y).placement;
        return *placement == NoPlacement ? PointWords(in.at) + " is on no placement of " + stage.window_name() : "";
    }
    *placement = stage.Find(in.key);
    // The refusal lists every key the window places, so the right name can be copied from it.
    if (*placement == NoPlacement)
        return "no placement " + Echoed(in.key) + " in " + stage.window_name() + " (it places " + Keys(stage) + ")";
    return "";
}

// The placement a command that reads a gauge means on the window: the
// one its `in` names, else the only one there is, else -- for `expect
// cursor`, whose own point names it -- the one under its point. "" with
// *placement set (NoPlacement for a cursor's point on none), or the line
// that refuses the command: a name on a gauge alone, a placement the
// window does not hold, no name where the window holds several.
std::string PlacementRefused(const Stage& stage, const ScenarioCommand& command, size_t* placement)
{
    const ScenarioCommandType& type = TypeOf(command);
    if (type.reads_at) {
        // The cursor the mouse meets at the point: the point names the
        // placement, and a name must agree with it.
        const FacePoint at = *type.reads_at(command);
        *placement = stage.At(at.x, at.y).placement;
        if (!command.in.named())
            return "";
        size_t named = NoPlacement;
        const std::string refused = Named(stage, command.in, &named);
        // Named refuses any name it cannot resolve, so with no refusal named is a real placement,
        // and it passes only when it is the one under the point.
        if (!refused.empty() || named == *placement)
            return refused;
        const std::string under = *placement == NoPlacement ? "no placement" : stage.key(*placement);
        return PointWords(at) + " is on " + under + ", not on " + stage.key(named) + " that 'in " +
               PlacementNameText(command.in) + "' names";
    }
    if (command.in.named())
        return Named(stage, command.in, placement);
    *placement = 0;
    if (stage.placements() == 1)
        return "";
    if (stage.placements() == 0)
        return Format("'%s' reads a gauge, and %s places none", type.name, stage.window_name().c_str());
    // The refusal repeats the line as written with " in " and the first key after it, a line that
    // would be accepted.
    return Format("'%s' reads one gauge, and %s places %d (%s): name one, as in '%s in %s'", type.name,
                  stage.window_name().c_str(), int(stage.placements()), Keys(stage).c_str(),
                  ScenarioLine(command).c_str(), stage.key(0).c_str());
}

}  // namespace

const std::vector<ScenarioCommandType>& ScenarioCommandTypes()
{
    // Built once, on first call; the rows' order is the order ScenarioGrammar lists the commands
    // in, while lookups go by each row's kind, not its position.
    static const std::vector<ScenarioCommandType> types = {
        Row<C::SetVariable>("var", "N VALUE", "host variable N reads VALUE from the next frame on"),
        Row<C::RunFrames>("frame", "[COUNT]", "run COUNT frames (default 1): update, then draw", Draws),
        Row<C::Click>("click", "X Y [left|right]", "press and release a button there, then one frame", PressesAt),
        Row<C::Hold>("hold", "X Y SECONDS", "hold the left button there, frames running", PressesAt),
        Row<C::ExpectEvent>("expect event", "EVENT VALUE", "the oldest key event not yet checked", Expects),
        Row<C::ExpectNoEvent>("expect no-event", "", "no key event left unchecked", Expects),
        Row<C::ExpectReadout>("expect readout", "left|right|PLACE \"TEXT\"",
                              "that readout's text after the last frame; PLACE as in describe's tree: 2.1",
                              Expects | ReadsGauge),
        Row<C::ExpectKnob>("expect knob", "DEGREES", "the knob's last value", Expects | ReadsGauge),
        Row<C::ExpectTooltip>("expect tooltip", "\"TEXT\"", "the gauge's tooltip", Expects | ReadsGauge),
        Row<C::ExpectCursor>("expect cursor", "X Y up|down|none", "the cursor over that point (off the face: none)",
                             Expects | ReadsGaugeAt),
        Row<C::ExpectSnapshot>("expect snapshot", "FILE.png [TOLERANCE [PIXELS]]",
                               "the last frame against a reference beside the scenario", ReadsFrame | Expects),
        Row<C::Snapshot>("snapshot", "FILE.png", "write the last drawn frame in DIR (a name inside it)", ReadsFrame),
    };
    return types;
}

const ScenarioCommandType& TypeOf(const ScenarioCommand& command)
{
    for (const ScenarioCommandType& type : ScenarioCommandTypes())
        if (type.kind == command.arguments.index())
            return type;
    return ScenarioCommandTypes().front();  // every kind has its row
}

std::string ScenarioLine(const ScenarioCommand& command)
{
    const ScenarioCommandType& type = TypeOf(command);
    const std::string arguments = type.write(command);
    // The `in` name goes last, after the arguments, where TakePlacementName looks for it.
    return type.name + (arguments.empty() ? "" : " " + arguments) +
           (command.in.named() ? " in " + PlacementNameText(command.in) : "");
}

bool PlayCommand(ScenarioPlayer& player, const ScenarioCommand& command)
{
    return TypeOf(command).run(player, command);
}

std::string ScenarioGrammar()
{
    std::vector<std::string> usages;
    size_t width = 0;
    for (const ScenarioCommandType& type : ScenarioCommandTypes()) {
        // A command without arguments gets no trailing space: "expect no-event".
        usages.push_back(std::string(type.name) + (*type.arguments ? " " : "") + type.arguments);
        width = std::max(width, usages.back().size());
    }
    std::string grammar;
    std::vector<std::string> reading;  // "readout", from "expect readout"
    for (size_t i = 0; i < usages.size(); ++i) {
        const ScenarioCommandType& type = ScenarioCommandTypes()[i];
        // Every usage is padded to the longest plus two spaces, so the summaries start in one
        // column.
        grammar += "  " + usages[i] + std::string(width + 2 - usages[i].size(), ' ') + type.summary + "\n";
        if (type.reads_gauge)
            reading.push_back(std::string(type.name).substr(std::string(type.name).find(' ') + 1));
    }
    // The last lines name each gauge-reading command by its second word: readout, knob, tooltip or
    // cursor.
    return grammar + "A line of expect " + JoinWords(reading, ", ", " or ") + " may end in " + PlacementUsage +
           ":\nin a panel window, the placement it reads (a cursor's own point names it).\n";
}

bool PlacementMeant(ScenarioPlayer& player, const ScenarioCommand& command, size_t* placement)
{
    const std::string refused = PlacementRefused(player.stage, command, placement);
    // A refusal is reported through Refuse, whose result is passed on.
    return refused.empty() || player.Refuse(command, refused);
}

bool WritesInside(ScenarioPlayer& player, const ScenarioCommand& command)
{
    const auto* s = std::get_if<C::ExpectSnapshot>(&command.arguments);
    // Only an expect snapshot under --update-snapshots writes a reference, so every other command,
    // and a reference name that stays inside, passes.
    if (!s || !player.options.update_snapshots || StaysInside(s->reference))
        return true;
    return player.Refuse(command, "reference '" + Echoed(s->reference) +
                                      "' would be written outside the scenario's folder by --update-snapshots: "
                                      "give a name inside it");
}

const PlacedGauge* GaugeMeant(ScenarioPlayer& player, const ScenarioCommand& command)
{
    size_t placement;
    // Null once the command is refused; the Run overloads then return false.
    return PlacementMeant(player, command, &placement) ? &player.stage.gauge(placement) : nullptr;
}
