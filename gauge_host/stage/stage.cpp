/*
 * Runs the gauges placed in one window of a panel as a single stage. The constructor decides
 * whether the window is a gauge alone; Open checks the window and its background and then places
 * each placement. A module is loaded once per path and shared, and a keyed placement that cannot
 * run becomes a marked placeholder rather than an error. Start starts each host and picks a
 * drawing shared per module, gauge and box width. RunFrame advances all hosts; pointer input maps
 * window pixels to a face through At; frame composes background, placeholders and gauges, cached
 * by view and the newest frame version; key events reach each watcher with their placement's
 * index.
 */
#include "gauge_host/stage/stage.h"

#include <algorithm>
#include <set>
#include <utility>

#include "gauge_host/draw/gauge_fit.h"
#include "gauge_host/draw/placeholder_mark.h"
#include "gauge_host/panel/panel_text.h"
#include "gauge_host/records/record_lookup.h"

namespace {

// Every problem the panel has on line, one "PANEL:LINE: ..." each; else
// the line for what was not resolved.
std::string ProblemsOn(const PanelConfig& panel, int line, const std::string& otherwise)
{
    std::string lines;
    for (const PanelProblem& problem : panel.problems)
        if (problem.line == line) {
            if (!lines.empty())
                lines += '\n';
            lines += ProblemLine(panel, problem);
        }
    return lines.empty() ? ProblemLine(panel, {line, otherwise}) : lines;
}

// "MODULE!GAUGE" as the line names it.
std::string Named(const PanelPlacement& p) { return p.module + (p.gauge.empty() ? "" : "!" + p.gauge); }

PixelRect Scaled(const PanelBox& box, double scale)
{
    // Each of x, y, width and height goes through FrameSize on its own.
    return {FrameSize(box.x, scale), FrameSize(box.y, scale), FrameSize(box.width, scale),
            FrameSize(box.height, scale)};
}

}  // namespace

Stage::Stage(const PanelConfig& panel, size_t window, GaugeModuleLoader load_module, View view)
    : panel_(panel), window_(window), load_module_(std::move(load_module)), view_(view)
{
    // A gauge alone is exactly one placement in this window, with no key; two placements, or one
    // keyed placement, use the window's own size.
    size_t placed = 0;
    bool keyed = false;
    for (const PanelPlacement& placement : panel.placements)
        if (placement.window == window) {
            ++placed;
            keyed = keyed || !placement.key.empty();
        }
    gauge_alone_ = placed == 1 && !keyed;
}

Stage::~Stage() { Stop(); }

void Stage::Stop()
{
    // The held gauge gets its release before every host is stopped.
    Release();
    for (Placed& placed : placed_)
        placed.host->Stop();
}

std::string Stage::window_name() const { return "[" + panel_.windows[window_].name + "]"; }

std::vector<std::string> Stage::problems() const
{
    std::vector<PanelProblem> lines;
    std::set<int> placeholder_lines;
    // A placeholder's line replaces every panel problem on the same line; the box clause appears
    // only when the placeholder has both a width and a height.
    for (const Placeholder& p : placeholders_) {
        placeholder_lines.insert(p.placement.line);
        lines.push_back({p.placement.line,
                         Format("%s (%s) is not run%s: %s", p.placement.key.c_str(), Named(p.placement).c_str(),
                                p.pixels.width && p.pixels.height ? ", its box marked" : "", p.why.c_str()),
                         true});
    }
    for (const PanelProblem& problem : panel_.problems)
        if (!placeholder_lines.count(problem.line))
            lines.push_back(problem);
    // stable_sort keeps entries on the same line in the order they were added.
    std::stable_sort(lines.begin(), lines.end(), [](const PanelProblem& a, const PanelProblem& b) { return a.line < b.line; });
    std::vector<std::string> text;
    for (const PanelProblem& line : lines)
        text.push_back(ProblemLine(panel_, line));
    return text;
}

std::string Stage::PlacementLine(const PanelPlacement& placement, const std::string& message) const
{
    return placement.key.empty() ? message : ProblemLine(panel_, {placement.line, message});
}

bool Stage::Open(std::string* error)
{
    const PanelWindow& window = panel_.windows[window_];
    // A gauge alone's window is its gauge's face, sized once it is placed.
    if (!gauge_alone_) {
        if (window.pixel_width <= 0 || window.pixel_height <= 0) {
            *error = ProblemsOn(panel_, window.line, "[" + window.name + "] has no size to draw");
            return false;
        }
        const std::string too_large = TooLargeToDraw(window.pixel_width, window.pixel_height, view_.scale);
        if (!too_large.empty()) {
            *error = ProblemLine(panel_, {window.line, "[" + window.name + "] " + too_large});
            return false;
        }
    }
    if (!window.file.empty() && window.file_path.empty()) {
        *error = ProblemsOn(panel_, window.file_line, "background file " + window.file + " was not found");
        return false;
    }
    if (!background_.Load(window, error)) {
        *error = ProblemLine(panel_, {window.file_line, *error});
        return false;
    }
    width_ = window.pixel_width;
    height_ = window.pixel_height;
    // The first placement that fails stops Open; those already placed stay placed.
    for (const PanelPlacement& placement : panel_.placements)
        if (placement.window == window_ && !Place(placement, error))
            return false;
    return true;
}

// The placement's box where its gauge would stand; a small mark at its
// position where its size is not known.
constexpr int UnsizedPlaceholder = 12;

void Stage::AddPlaceholder(const PanelPlacement& placement, const std::string& why)
{
    PanelBox pixels = placement.pixels;
    // An unseen placement keeps its zero size and draws no mark; a seen one without a width gets a
    // 12 x 12 mark.
    if (!placement.unseen && !pixels.width)
        pixels.width = pixels.height = UnsizedPlaceholder;
    placeholders_.push_back({placement, pixels, why});
}

bool Stage::Place(const PanelPlacement& placement, std::string* error)
{
    const bool keyed = !placement.key.empty();
    // The reason is picked in order: an XML gauge, then the first problem on the line that is not
    // a warning, then a plain "not resolved". Returning true lets the window open regardless.
    if (!placement.resolved && keyed) {
        auto problem = std::find_if(panel_.problems.begin(), panel_.problems.end(), [&](const PanelProblem& p) {
            return p.line == placement.line && !p.warning;
        });
        AddPlaceholder(placement, !placement.xml_gauge_path.empty()
                                      ? "an XML gauge (" + placement.xml_gauge_path + "), which gauge-host does not run"
                                  : problem != panel_.problems.end() ? problem->message
                                                                     : "it was not resolved");
        return true;
    }
    // Without a key there is no placeholder to fall back to, so the open fails.
    if (!placement.resolved) {
        *error = ProblemsOn(panel_, placement.line, placement.key + " was not resolved");
        return false;
    }
    // A box no frame could hold is marked, not drawn: the window still runs.
    const std::string too_large = TooLargeToDraw(placement.pixels.width, placement.pixels.height, view_.scale);
    if (!too_large.empty() && keyed) {
        AddPlaceholder(placement, Format("its %d x %d box ", placement.pixels.width, placement.pixels.height) +
                                      too_large);
        return true;
    }
    const size_t module = ModuleFor(placement.module_path, error);
    // ModuleFor answers modules_.size() when the load fails, with its error already set.
    if (module == modules_.size() && keyed) {
        AddPlaceholder(placement, *error);
        return true;
    }
    if (module == modules_.size()) {
        *error = PlacementLine(placement, *error);
        return false;
    }
    const Module& m = modules_[module];
    const ModuleRecords& records = m.loaded->records;
    const size_t gauge = FindGauge(records, placement.gauge_name);
    // A missing gauge fails the open even for a keyed placement.
    if (gauge == records.gauges.size()) {
        *error = placement.key.empty()
                     ? placement.module_path + ": " + NoGaugeNamed(records, placement.gauge_name)
                     : ProblemLine(panel_, {placement.line, placement.module_path + " holds no gauge \"" +
                                                               placement.gauge_name + "\""});
        return false;
    }
    Placed placed;
    placed.placement = placement;
    placed.module = module;
    placed.gauge = gauge;
    placed.host = std::make_unique<PlacedGauge>(records.gauges[gauge], m.loaded->bitmaps, view_, m.pictures);
    // Starts from the stage's variables, so a gauge placed later sees earlier changes.
    placed.host->variables = variables_;
    // The index is placed_.size() before the push: the slot this placement is about to take.
    placed.host->send_key_event = [this, index = placed_.size()](const KeyEventRecord& event) {
        ++key_events_sent_;
        for (KeyEventWatcher* watcher : watchers_)
            watcher->Sent(*this, {index, event});
    };
    placed_.push_back(std::move(placed));
    return true;
}

bool Stage::Start(std::string* error)
{
    for (size_t i = 0; i < placed_.size(); ++i) {
        Placed& placed = placed_[i];
        std::string message;
        if (!StartGauge(placed.host.get(), modules_[placed.module].loaded->resource, placed.placement.module_path,
                        &message)) {
            *error = PlacementLine(placed.placement, message);
            return false;
        }
        // For a gauge alone, the stage takes the face's size, and its box covers it from 0,0.
        if (gauge_alone_) {
            width_ = placed.host->width();
            height_ = placed.host->height();
            placed.placement.pixels = {0, 0, width_, height_};
        }
        // Picked only after the box width is final, so a gauge alone's drawing uses its face
        // width.
        placed.drawing = DrawingFor(placed.module, placed.gauge, placed.placement.pixels.width);
        placed.host->view = PlacementView(placed);
    }
    return true;
}

size_t Stage::ModuleFor(const std::string& path, std::string* error)
{
    // Matched by the exact path string: placements of one file share its module and its
    // PictureShelf.
    for (size_t i = 0; i < modules_.size(); ++i)
        if (modules_[i].path == path)
            return i;
    std::unique_ptr<GaugeModule> loaded = load_module_(path, error);
    if (!loaded)
        return modules_.size();
    modules_.push_back({path, std::move(loaded), std::make_shared<PictureShelf>()});
    return modules_.size() - 1;
}

size_t Stage::DrawingFor(size_t module, size_t gauge, int width)
{
    // try_emplace gives a new key the next index: two placements of one gauge at 200 wide share
    // drawing 0; a third at 300 gets drawing 1.
    auto [found, added] = drawing_index_.try_emplace({module, gauge, width}, drawings_.size());
    if (added)
        drawings_.emplace_back();
    return found->second;
}

// The gauge at its box's width: the box's pixels over the face's, at the
// stage's scale.
View Stage::PlacementView(const Placed& placed) const
{
    const int face_width = placed.host->width();
    const int box_width = placed.placement.pixels.width;
    // Scale 1 with a 300 box and a 150 face gives 2; a zero face or box width keeps the stage's
    // scale.
    return {face_width && box_width ? view_.scale * box_width / face_width : view_.scale, view_.light};
}

void Stage::SetView(const View& view)
{
    view_ = view;
    for (Placed& placed : placed_)
        placed.host->view = PlacementView(placed);
}

void Stage::RunFrame()
{
    ++frames_;
    // The held gauge repeats its press before any host runs the frame.
    if (held_ != NoPlacement)
        placed_[held_].host->RepeatHeld();
    for (Placed& placed : placed_)
        placed.host->RunFrame();
}

void Stage::SetVariables(const HostVariables& values)
{
    variables_ = values;
    for (Placed& placed : placed_)
        placed.host->variables = values;
}

void Stage::SetVariable(uint32_t number, double value)
{
    // The stage keeps its own copy, which Place hands to gauges placed later.
    variables_.Set(number, value);
    for (Placed& placed : placed_)
        placed.host->variables.Set(number, value);
}

WindowPoint Stage::At(int x, int y) const
{
    WindowPoint point;
    // Searched from the last placed, which is drawn on top, so the gauge seen in an overlap is the
    // one hit.
    for (size_t i = placed_.size(); i-- > 0;) {
        const PanelBox& box = placed_[i].placement.pixels;
        if (!PixelRect{box.x, box.y, box.width, box.height}.Holds(x, y))
            continue;
        point.placement = i;
        const PlacedGauge& host = *placed_[i].host;
        if (host.width() == 0)
            return point;  // never placed: nothing drawn to point at
        // The gauge as drawn at the box's width: a box taller than the
        // face's proportions holds more than the gauge.
        GaugeFit fit;
        // A 200 x 300 box over a 100 x 80 face: scale 2, and the fit's height is the lesser of 300
        // and 80 rows at scale 2, so the rows below are off the face.
        fit.scale = double(box.width) / host.width();
        fit.width = box.width;
        fit.height = std::min(box.height, FrameSize(host.height(), fit.scale));
        point.on_face = FacePixelAt(fit, host.width(), host.height(), x - box.x, y - box.y, &point.face_x,
                                    &point.face_y);
        return point;
    }
    return point;
}

std::string Stage::Off(int x, int y) const
{
    const WindowPoint point = At(x, y);
    if (point.on_face)
        return "";
    if (gauge_alone_)
        return Format("off the %d x %d face", width_, height_);
    if (point.placement != NoPlacement)
        return "in " + key(point.placement) + "'s box, off its gauge";
    return Format("on no gauge of the %d x %d window ", width_, height_) + window_name();
}

Hit Stage::HitAt(int x, int y) const
{
    const WindowPoint point = At(x, y);
    if (!point.on_face)
        return {};
    return placed_[point.placement].host->HitAt(point.face_x, point.face_y);
}

bool Stage::Press(int x, int y, MouseButton button)
{
    // Any held gauge is released, even when the new point hits no face.
    Release();
    const WindowPoint point = At(x, y);
    if (!point.on_face)
        return false;
    // Set even when the host refuses the press, so the next Release still goes to it.
    held_ = point.placement;
    return placed_[held_].host->Press(point.face_x, point.face_y, button);
}

void Stage::Release()
{
    if (held_ != NoPlacement)
        placed_[held_].host->Release();
    held_ = NoPlacement;
}

size_t Stage::Find(const std::string& key) const
{
    for (size_t i = 0; i < placed_.size(); ++i)
        if (SameIgnoringCase(placed_[i].placement.key, key))
            return i;
    return NoPlacement;
}

bool Stage::has_frame() const
{
    // A panel window always has its background to show; a gauge alone waits for its gauge's first
    // frame.
    if (!gauge_alone_)
        return true;
    return !placed_.empty() && placed_[0].host->has_frame();
}

uint64_t Stage::frame_version() const
{
    uint64_t version = 0;
    // The newest version among gauges that have a frame; 0 when none has one.
    for (const Placed& placed : placed_)
        if (placed.host->has_frame())
            version = std::max(version, placed.host->frame_version());
    return version;
}

const Frame& Stage::frame()
{
    const uint64_t version = frame_version();
    if (composed_ && view_ == composed_view_ && version == composed_version_)
        return frame_;
    // The background is redrawn only when the view changes or the stage size no longer matches it,
    // as after Start sizes a gauge alone.
    if (!composed_ || !(view_ == composed_view_) || background_frame_.width != FrameSize(width_, view_.scale) ||
        background_frame_.height != FrameSize(height_, view_.scale))
    {
        background_.Draw(width_, height_, view_, &background_frame_);
        // Placeholders never change: they are part of what the gauges are drawn over.
        for (const Placeholder& p : placeholders_)
            DrawPlaceholder(&background_frame_, Scaled(p.pixels, view_.scale), Named(p.placement), view_.scale);
    }
    // Each compose starts from a copy of the background, so gauges never draw over an earlier
    // compose.
    frame_ = background_frame_;
    for (const Placed& placed : placed_) {
        const PlacedGauge& host = *placed.host;
        // Unseen placements still run; they are only left out of the picture.
        if (host.has_frame() && !placed.placement.unseen)
            drawings_[placed.drawing].DrawInto(host.drawn_elements(), host.width(), host.height(),
                                                PlacementView(placed), Scaled(placed.placement.pixels, view_.scale),
                                                &frame_);
    }
    composed_ = true;
    composed_view_ = view_;
    composed_version_ = version;
    return frame_;
}

void Stage::Watch(KeyEventWatcher* watcher)
{
    watchers_.push_back(watcher);
}

void Stage::Unwatch(KeyEventWatcher* watcher)
{
    // Removes every entry of this watcher.
    std::erase(watchers_, watcher);
}

std::vector<uint32_t> VariablesNamed(const Stage& stage)
{
    // The set gathers every number any placed gauge names, sorted and without duplicates.
    std::set<uint32_t> named;
    for (size_t i = 0; i < stage.placements(); ++i)
        for (uint32_t number : VariablesNamed(stage.gauge(i).gauge()))
            named.insert(number);
    return {named.begin(), named.end()};
}

const char* EventCsvHeaderOf(const Stage& stage)
{
    return stage.gauge_alone() ? EventCsvHeader : PanelEventCsvHeader;
}

std::string EventCsvLineOf(const Stage& stage, const PlacedKeyEvent& sent)
{
    return KeyEventCsvLine(sent.event, stage.key(sent.placement));
}
