/*
 * Runs and draws one window of a resolved panel. Open checks the window, loads its background and
 * places each of its placements: each module file is loaded once through ModuleFor, gauges of the
 * same module, gauge and width share a drawing, and each placement gets its own PanelHost that is
 * started at once. RunFrame advances every host and gathers their key events, tagged with the
 * placement index. Mouse input goes through At, which maps a window pixel to a face pixel of the
 * topmost placement holding it. frame() composes the background with each host's drawn elements
 * and recomposes only when the view or the newest host frame changes.
 */
#include "gauge_host/panel/panel_session.h"

#include <algorithm>
#include <utility>

#include "gauge_host/draw/gauge_fit.h"
#include "gauge_host/panel/panel_text.h"

namespace {

// Every problem the panel has on line, one "PANEL:LINE: ..." each; else
// the line for what was not resolved.
std::string ProblemsOn(const PanelConfig& panel, int line, const std::string& otherwise)
{
    // Every problem on the line is shown, since resolution may have recorded more than one.
    std::string lines;
    for (const PanelProblem& problem : panel.problems)
        if (problem.line == line) {
            if (!lines.empty())
                lines += '\n';
            lines += ProblemLine(panel, problem);
        }
    // The fallback names the line, so it still shows where the failure lies when resolution left
    // no message.
    return lines.empty() ? ProblemLine(panel, {line, otherwise}) : lines;
}

PixelRect Scaled(const PanelBox& box, double scale)
{
    // Each edge is scaled on its own with FrameSize, the same rounding At uses for face heights.
    return {FrameSize(box.x, scale), FrameSize(box.y, scale), FrameSize(box.width, scale),
            FrameSize(box.height, scale)};
}

}  // namespace

PanelSession::PanelSession(GaugeModuleLoader load_module, View view)
    : load_module_(std::move(load_module)), view_(view)
{
}

PanelSession::~PanelSession() { Stop(); }

void PanelSession::Stop()
{
    // Releasing first lets a pressed gauge see its release before its host stops.
    Release();
    for (Placed& placed : placed_)
        placed.host->Stop();
}

bool PanelSession::Open(const PanelConfig& panel, size_t window_index, std::string* error)
{
    const PanelWindow& window = panel.windows[window_index];
    // Checked before the background is loaded, so an unsized window fails without reading any
    // file.
    if (window.pixel_width <= 0 || window.pixel_height <= 0) {
        *error = ProblemsOn(panel, window.line, "[" + window.name + "] has no size to draw");
        return false;
    }
    const std::string too_large = TooLargeToDraw(window.pixel_width, window.pixel_height, view_.scale);
    if (!too_large.empty()) {
        *error = ProblemLine(panel, {window.line, "[" + window.name + "] " + too_large});
        return false;
    }
    if (!window.file.empty() && window.file_path.empty()) {
        *error = ProblemsOn(panel, window.file_line, "background file " + window.file + " was not found");
        return false;
    }
    if (!background_.Load(window, error)) {
        *error = ProblemLine(panel, {window.file_line, *error});
        return false;
    }
    // Stored before any placement starts, because StartPlaced, which Restart can also call,
    // reports against panel_path_.
    panel_path_ = panel.path;
    width_ = window.pixel_width;
    height_ = window.pixel_height;
    // The first placement that fails ends Open; placements already started stay in placed_.
    for (const PanelPlacement& placement : panel.placements)
        if (placement.window == window_index && !Place(panel, placement, error))
            return false;
    return true;
}

bool PanelSession::Place(const PanelConfig& panel, const PanelPlacement& placement, std::string* error)
{
    auto refuse = [&](const std::string& message) {
        *error = ProblemLine(panel, {placement.line, message});
        return false;
    };
    if (!placement.resolved) {
        *error = ProblemsOn(panel, placement.line, placement.key + " was not resolved");
        return false;
    }
    std::string message;
    // modules_.size() is ModuleFor's failure value, with the loader's message in message.
    const size_t module = ModuleFor(placement.module_path, &message);
    if (module == modules_.size())
        return refuse(message);
    const Module& m = modules_[module];
    const std::vector<GaugeRecords>& gauges = m.loaded->records.gauges;
    size_t gauge = 0;
    // An exact comparison is enough here, because gauge_name was copied from the module's own
    // record during resolution.
    while (gauge < gauges.size() && gauges[gauge].name != placement.gauge_name)
        ++gauge;
    if (gauge == gauges.size())
        return refuse(placement.module_path + " holds no gauge \"" + placement.gauge_name + "\"");

    Placed placed;
    placed.placement = placement;
    placed.module = module;
    // The drawing is keyed on pixel width, so the same gauge drawn at two sizes keeps two caches.
    placed.drawing = DrawingFor(module, gauge, placement.pixels.width);
    placed.host = std::make_unique<PanelHost>(gauges[gauge], m.loaded->bitmaps, view_, m.pictures);
    // A host added after SetVariable or SetVariables starts with the same values as the others.
    placed.host->variables = variables_;
    placed_.push_back(std::move(placed));  // before its start: a start that fails has run routines the kill undoes
    return StartPlaced(placed_.size() - 1, error);
}

bool PanelSession::StartPlaced(size_t index, std::string* error)
{
    Placed& placed = placed_[index];
    std::string message;
    // A restart runs the same start on the existing host; its view is recomputed afterwards, once
    // the host knows its face width.
    if (!StartGauge(placed.host.get(), modules_[placed.module].loaded->resource, placed.placement.module_path,
                    &message)) {
        *error = ProblemLine(panel_path_, {placed.placement.line, message});
        return false;
    }
    placed.host->view = PlacementView(placed);
    CollectEvents(index);
    return true;
}

bool PanelSession::Restart(std::string* error)
{
    for (size_t i = 0; i < placed_.size(); ++i)
        if (!StartPlaced(i, error))
            return false;
    return true;
}

size_t PanelSession::ModuleFor(const std::string& path, std::string* error)
{
    for (size_t i = 0; i < modules_.size(); ++i)
        if (modules_[i].path == path)
            return i;
    std::unique_ptr<GaugeModule> loaded = load_module_(path, error);
    if (!loaded)
        return modules_.size();
    // Each module gets its own picture shelf, shared by every host of its gauges.
    modules_.push_back({path, std::move(loaded), std::make_shared<PictureShelf>()});
    return modules_.size() - 1;
}

size_t PanelSession::DrawingFor(size_t module, size_t gauge, int width)
{
    // try_emplace gives a new key the next free index, and the drawing is appended at that index
    // to keep the two in step.
    auto [found, added] = drawing_index_.try_emplace({module, gauge, width}, drawings_.size());
    if (added)
        drawings_.emplace_back();
    return found->second;
}

// The gauge at its box's width: the box's pixels over the face's, at the
// session's scale.
View PanelSession::PlacementView(const Placed& placed) const
{
    const int face_width = placed.host->width();
    // For example, session scale 2, box pixel width 150 and face width 100 give a scale of 3. A
    // host with no face width yet keeps the session's scale.
    return {face_width ? view_.scale * placed.placement.pixels.width / face_width : view_.scale, view_.light};
}

void PanelSession::SetView(const View& view)
{
    view_ = view;
    for (Placed& placed : placed_)
        placed.host->view = PlacementView(placed);
}

void PanelSession::CollectEvents(size_t index)
{
    Placed& placed = placed_[index];
    const std::vector<KeyEventRecord>& events = placed.host->key_events();
    // events_seen is a cursor into the host's growing list, so each event is queued once, even
    // when this runs several times in a frame.
    for (; placed.events_seen < events.size(); ++placed.events_seen)
        key_events_.push_back({index, events[placed.events_seen]});
}

void PanelSession::RunFrame()
{
    ++frames_;
    if (held_ != NoPlacement) {
        // The held gauge repeats before the frame runs, so its repeated events are queued ahead of
        // that frame's events.
        placed_[held_].host->RepeatHeld();
        CollectEvents(held_);
    }
    for (size_t i = 0; i < placed_.size(); ++i) {
        placed_[i].host->RunFrame();
        CollectEvents(i);
    }
}

void PanelSession::SetVariables(const HostVariables& values)
{
    // The session keeps its own copy so that placements added later get it (see Place).
    variables_ = values;
    for (Placed& placed : placed_)
        placed.host->variables = values;
}

void PanelSession::SetVariable(uint32_t number, double value)
{
    variables_.Set(number, value);
    for (Placed& placed : placed_)
        placed.host->variables.Set(number, value);
}

WindowPoint PanelSession::At(int x, int y) const
{
    WindowPoint point;
    // Walks from the last placement to the first, so where boxes overlap, the one drawn last, on
    // top, takes the point.
    for (size_t i = placed_.size(); i-- > 0;) {
        const PanelBox& box = placed_[i].placement.pixels;
        if (!PixelRect{box.x, box.y, box.width, box.height}.Holds(x, y))
            continue;
        point.placement = i;
        const PanelHost& host = *placed_[i].host;
        if (host.width() == 0)
            return point;  // never placed: nothing drawn to point at
        // The gauge as drawn at the box's width: a box taller than the
        // face's proportions holds more than the gauge.
        GaugeFit fit;
        fit.scale = double(box.width) / host.width();
        fit.width = box.width;
        // The face is fitted to the box's width and only its proportional height is live. For
        // example, a 100x200 box over a 50x50 face gives scale 2 and height min(200, 100) = 100,
        // so points below y=100 in the box are not on the face.
        fit.height = std::min(box.height, FrameSize(host.height(), fit.scale));
        point.on_face = FacePixelAt(fit, host.width(), host.height(), x - box.x, y - box.y, &point.face_x,
                                    &point.face_y);
        return point;
    }
    return point;
}

Hit PanelSession::HitAt(int x, int y) const
{
    const WindowPoint point = At(x, y);
    if (!point.on_face)
        return {};
    return placed_[point.placement].host->HitAt(point.face_x, point.face_y);
}

bool PanelSession::Press(int x, int y, MouseButton button)
{
    // Only one placement is held at a time; a new press releases the old one first.
    Release();
    const WindowPoint point = At(x, y);
    if (!point.on_face)
        return false;
    held_ = point.placement;
    const bool called = placed_[held_].host->Press(point.face_x, point.face_y, button);
    CollectEvents(held_);
    return called;
}

void PanelSession::Release()
{
    if (held_ != NoPlacement)
        placed_[held_].host->Release();
    held_ = NoPlacement;
}

size_t PanelSession::Find(const std::string& key) const
{
    // The first placement whose key matches without case is returned; NoPlacement when none does.
    for (size_t i = 0; i < placed_.size(); ++i)
        if (SameIgnoringCase(placed_[i].placement.key, key))
            return i;
    return NoPlacement;
}

uint64_t PanelSession::frame_version() const
{
    uint64_t version = 0;
    // Hosts with no frame yet are skipped; with none drawn the version is 0.
    for (const Placed& placed : placed_)
        if (placed.host->has_frame())
            version = std::max(version, placed.host->frame_version());
    return version;
}

const Frame& PanelSession::frame()
{
    const uint64_t version = frame_version();
    // Nothing is recomposed while neither the view nor the newest frame version has changed.
    if (composed_ && view_ == composed_view_ && version == composed_version_)
        return frame_;
    if (!composed_ || !(view_ == composed_view_))
        background_.Draw(view_, &background_frame_);
    // Every gauge is drawn again over a fresh copy of the background, so an old gauge image never
    // shows under a new one.
    frame_ = background_frame_;
    for (const Placed& placed : placed_) {
        const PanelHost& host = *placed.host;
        if (host.has_frame())
            drawings_[placed.drawing].DrawInto(host.drawn_elements(), host.width(), host.height(),
                                                PlacementView(placed), Scaled(placed.placement.pixels, view_.scale),
                                                &frame_);
    }
    composed_ = true;
    composed_view_ = view_;
    composed_version_ = version;
    return frame_;
}
