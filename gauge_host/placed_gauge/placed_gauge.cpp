/*
 * Runs one placed gauge on the host side. Start calls whichever of the module's query, install,
 * initialize and generate routines exist; those routines reach back through the services to the
 * Serve methods here, and Placed then checks that every bitmap was installed and sizes the gauge
 * by its root. RunFrame first makes any held mouse repeats, then calls the update and draw
 * routines. ServeUpdate feeds host variables to string and needle elements and runs their
 * callbacks, and ServeDraw takes a numbered snapshot only when something visible changed. frame()
 * composes pixels from that snapshot on demand, and the file-wide Active pointer, swapped by
 * ActiveHost around calls, is how the services find this host.
 */
#include "gauge_host/placed_gauge/placed_gauge.h"

#include <string.h>

#include <algorithm>
#include <utility>

#include "gauge_host/placed_gauge/module_calls.h"
#include "gauge_host/records/dib_reader.h"

namespace {

uint64_t Draws;  // numbers each changed draw of any host, so a reloaded gauge's frames are new
PlacedGauge* Active;  // the host the services reach

// Makes host the active one while it lives, then gives back the one before.
class ActiveHost {
public:
    // Restoring the previous host, rather than clearing Active, means a host made active by Start
    // between calls is active again once a RunFrame, click or kill ends.
    explicit ActiveHost(PlacedGauge* host) : previous_(Active) { Active = host; }
    ~ActiveHost() { Active = previous_; }
    ActiveHost(const ActiveHost&) = delete;
    ActiveHost& operator=(const ActiveHost&) = delete;

private:
    PlacedGauge* previous_;
};

// A needle's table maps values to angles piecewise linearly, held at its ends.
double AngleFromTable(const std::vector<NeedleAngle>& table, double value)
{
    // The table must be non-empty and rising in value, since the scan stops at the first entry not
    // below value. Example: entries {0 → 0°, 10 → 90°} with value 4 give 0 + 4 / 10 × 90 = 36°;
    // value −5 gives 0°, and value 12 gives 90°.
    if (value <= table.front().value)
        return table.front().degrees;
    for (size_t i = 1; i < table.size(); ++i)
        if (value <= table[i].value) {
            const NeedleAngle &a = table[i - 1], &b = table[i];
            // Two entries with the same value (a step) give the later angle instead of dividing by
            // zero.
            return b.value == a.value ? b.degrees : a.degrees + (value - a.value) / (b.value - a.value) * (b.degrees - a.degrees);
        }
    return table.back().degrees;
}

// What the compositor reads of an element: its bitmap, angle and text.
bool LooksTheSame(const ElementState& a, const ElementState& b)
{
    // picture compares shared pointers, not pixels, so placements drawing the same shelf picture
    // count as unchanged.
    return a.picture == b.picture && a.degrees == b.degrees && a.text == b.text;
}

}  // namespace

PlacedGauge* ActivePlacedGauge() { return Active; }

PlacedGauge::PlacedGauge(const GaugeRecords& gauge, BitmapLoader load_bitmap, View view_,
                     std::shared_ptr<PictureShelf> pictures)
    : view(view_), gauge_(gauge), load_bitmap_(std::move(load_bitmap)),
      pictures_(pictures ? std::move(pictures) : std::make_shared<PictureShelf>())
{
    // elements_ and text_buffers_ run parallel to gauge_.elements by index. Each state's record
    // points at its entry in gauge_, whose vector is not resized afterwards, so those pointers
    // hold.
    elements_.resize(gauge_.elements.size());
    text_buffers_.resize(elements_.size());
    for (size_t i = 0; i < elements_.size(); ++i) {
        elements_[i].record = &gauge_.elements[i];
        if (gauge_.elements[i].header.kind == ELEMENT_TYPE_STRING)
            text_buffers_[i] = std::make_unique<GuardedBuffer>("text buffer", elements_[i].text.size());
    }
}

PlacedGauge::~PlacedGauge()
{
    Stop();
}

bool PlacedGauge::IsRoot(ELEMENT_HEADER* root)
{
    // Only depth-0 elements count as roots. Because warnings_ is a set, the same bad root is
    // reported once, however often it is passed.
    for (const ElementRecord& element : gauge_.elements)
        if (element.depth == 0 && element.live == root)
            return true;
    Warn("the gauge passed a service an element that is not one of its roots");
    return false;
}

bool PlacedGauge::Start(void* resource, std::string* error)
{
    // Set before any routine runs so that the services those routines call reach this host; unlike
    // ActiveHost, it stays set after Start returns. started_ is set first too, so Stop still calls
    // kill even when Placed fails.
    Active = this;
    started_ = true;
    const GAUGEHDR& h = gauge_.header;
    // Each routine is optional; a null one is skipped.
    if (h.query)
        CallModule("query routine", h.query);
    if (h.install)
        CallModule("install routine", h.install, resource);
    if (h.initialize)
        CallModule("initialize routine", h.initialize);
    if (h.generate)
        CallModule("generate routine", h.generate, uint32_t(0));
    return Placed(error);
}

bool StartGauge(PlacedGauge* host, void* resource, const std::string& module_file, std::string* error)
{
    // Start's message already names the gauge; this puts the module file in front of it.
    if (host->Start(resource, error))
        return true;
    *error = module_file + ": " + *error;
    return false;
}

bool PlacedGauge::Preview(void* resource, std::string* error)
{
    // No module code runs here, so neither Active nor started_ is touched, and Stop later calls no
    // kill routine for a preview.
    ServeInstall(resource);
    if (!Placed(error))
        return false;
    ServeDraw();
    return true;
}

bool PlacedGauge::Placed(std::string* error)
{
    auto refuse = [&](const std::string& message) {
        *error = "gauge \"" + gauge_.name + "\": " + message;
        return false;
    };
    // An install failure is reported before the checks below, because it explains why a bitmap is
    // missing; only the first failure was kept.
    if (!install_error_.empty())
        return refuse(install_error_);
    for (const ElementState& element : elements_)
        if (element.record->header.bitmap != BITMAP_NONE && element.record->header.kind != ELEMENT_TYPE_STRING &&
            !element.picture)
            return refuse("bitmap " + std::to_string(element.record->header.bitmap) +
                          " was never installed: the gauge's install routine did not reach the install service");
    // Element 0 is taken as the root, so the gauge must have at least one element.
    const std::shared_ptr<const Picture>& root = elements_.front().picture;
    if (!root)
        return refuse("the root element has no bitmap, and the host sizes the gauge by it");
    // An empty string means the face fits at view.scale; otherwise the string says why it does
    // not.
    const std::string too_large = TooLargeToDraw(root->width, root->height, view.scale);
    if (!too_large.empty())
        return refuse("its " + std::to_string(root->width) + " x " + std::to_string(root->height) + " face " +
                      too_large);
    // width_ is set only here; until then ServeDraw treats the gauge as still starting.
    width_ = root->width;
    height_ = root->height;
    return true;
}

void PlacedGauge::Stop()
{
    // Makes Stop idempotent: a second Stop call, or the destructor after one, does nothing.
    if (!started_)
        return;
    started_ = false;
    // Clears any hold first, so no repeat calls a mouse function after the kill.
    Release();
    if (gauge_.header.kill) {
        // The gauge's kill service call must reach this host's elements even when another host is
        // active between calls.
        ActiveHost active(this);
        CallModule("kill routine", gauge_.header.kill);
    }
    // When Start left this host active, ActiveHost restored it here; clearing Active keeps the
    // services from reaching a stopped host.
    if (Active == this)
        Active = nullptr;
}

void PlacedGauge::ServeInstall(void* resource)
{
    for (ElementState& element : elements_) {
        const ELEMENT_HEADER& h = element.record->header;
        // String elements and elements with no bitmap get no picture, matching the checks in
        // Placed.
        if (h.bitmap == BITMAP_NONE || h.kind == ELEMENT_TYPE_STRING)
            continue;
        // Transparency is part of the shelf key, so one bitmap used both ways yields two pictures.
        const bool transparent = h.image_flags & IMAGE_USE_TRANSPARENCY;
        // operator[] adds an empty slot for a new key. The slot is filled only on success, so
        // after a failure a later placement tries the load again.
        std::shared_ptr<const Picture>& shelved = (*pictures_)[{resource, h.bitmap, transparent}];
        std::vector<uint8_t> bytes;
        std::string error;
        Dib dib;
        if (shelved) {
            element.picture = shelved;
        } else if (load_bitmap_(resource, h.bitmap, &bytes, &error) &&
                   ReadDib(bytes.data(), bytes.size(), &dib, &error)) {
            element.picture = shelved =
                std::make_shared<Picture>(MakePicture(dib.width, dib.height, dib.rgb.data(), transparent));
        } else if (install_error_.empty()) {
            install_error_ = "bitmap " + std::to_string(h.bitmap) + ": " + error;
        }
    }
}

void PlacedGauge::ServeInitialize()
{
    // Clears each string element's text and buffer, and points the live record at this placement's
    // buffer.
    for (size_t i = 0; i < elements_.size(); ++i)
        if (const std::unique_ptr<GuardedBuffer>& buffer = text_buffers_[i]) {
            elements_[i].text.fill(0);
            memset(buffer->data(), 0, buffer->size());
            static_cast<ELEMENT_STRING*>(elements_[i].record->live)->text = buffer->data();
        }
}

void PlacedGauge::ServeUpdate()
{
    for (size_t i = 0; i < elements_.size(); ++i) {
        ElementState& element = elements_[i];
        const ElementRecord& record = *element.record;
        if (record.header.kind == ELEMENT_TYPE_STRING) {
            auto* live = static_cast<ELEMENT_STRING*>(record.live);
            for (int source = 0; source < STRING_SOURCES; ++source) {
                const uint32_t variable = record.string.source_variables[source];
                // An element source with no variable reads 0.
                live->source_values[source] = variable == VARIABLE_NONE ? 0.0 : variables.Get(variable);
            }
            const GuardedBuffer& buffer = *text_buffers_[i];
            // Pointed again on every update, because another placement of the module may have
            // pointed the shared record at its own buffer.
            live->text = buffer.data();
            if (record.string.callback)
                CallModule("string callback", record.string.callback, live);
            // What the callback wrote is drawn, ended inside the buffer
            // whatever it wrote: the module's next call reads it ended too.
            buffer.data()[buffer.size() - 1] = 0;
            // Copies the whole array, nulls included; Text reads up to the first null.
            memcpy(element.text.data(), buffer.data(), element.text.size());
        } else if (record.header.kind == ELEMENT_TYPE_NEEDLE) {
            auto* live = static_cast<ELEMENT_NEEDLE*>(record.live);
            const uint32_t variable = record.needle.source_variable;
            live->source_value = variable == VARIABLE_NONE ? 0.0 : variables.Get(variable);
            // A needle callback's return is the value; without a callback the source value itself
            // is used.
            element.value =
                record.needle.callback ? CallModule("needle callback", record.needle.callback, live) : live->source_value;
            // With no angle table, the value is taken as degrees directly.
            element.degrees = record.angles.empty() ? element.value : AngleFromTable(record.angles, element.value);
        }
    }
}

// The pixels are composed only when someone asks for them (frame()), and
// only when something visible changed since the draw they were composed
// for: most frames of a scenario are never looked at.
void PlacedGauge::ServeDraw()
{
    if (width_ == 0)
        return;  // still starting: nothing installed to draw
    // Set even when nothing changed, so has_frame reports that a draw happened.
    has_frame_ = true;
    // On the first draw drawn_ is empty, so the ranges differ in length and a snapshot is always
    // taken.
    if (view == drawn_view_ && std::equal(elements_.begin(), elements_.end(), drawn_.begin(), drawn_.end(), LooksTheSame))
        return;
    drawn_ = elements_;
    drawn_view_ = view;
    // The counter is shared by all hosts: if two hosts each make their first changed draw, they
    // get versions 1 and 2, never the same one.
    drawn_version_ = ++Draws;
}

const Frame& PlacedGauge::frame()
{
    // Before any changed draw both versions are 0, and the frame is left as constructed.
    if (composed_version_ != drawn_version_) {
        compositor_.Draw(drawn_, width_, height_, drawn_view_, &frame_);
        composed_version_ = drawn_version_;
    }
    return frame_;
}

void PlacedGauge::ServeKill()
{
    // Drops every link between the module and this host's buffers; the shelf still holds shared
    // pictures.
    for (ElementState& element : elements_) {
        if (element.record->header.kind == ELEMENT_TYPE_STRING)
            static_cast<ELEMENT_STRING*>(element.record->live)->text = nullptr;
        element.picture = {};
    }
}

void PlacedGauge::ServeKeyEvent(uint32_t event, int32_t value)
{
    // Stamped with the current frame count, so an event sent during an update carries that frame's
    // number.
    if (send_key_event)
        send_key_event({frames_, time_s(), event, value});
}

std::string PlacedGauge::Text(const ElementState& element) const
{
    // strnlen stops at the array's end when the text has no null.
    return std::string(element.text.data(), strnlen(element.text.data(), element.text.size()));
}

void PlacedGauge::RepeatHeld()
{
    if (!holding_)
        return;
    // Counts the time from the press frame up to the coming frame, frames_ + 1. The loop makes
    // every repeat that time allows that has not been made yet, so a long gap catches up with
    // several calls at once. Example: pressed at frame 10 with frames_ at 39, this gives 30
    // frames' time.
    const int due = RepeatCallsDue(double(frames_ + 1 - held_.since_frame) / FramesPerSecond);
    while (held_.repeats < due) {
        ++held_.repeats;
        // Repeats pass the press's button flag with MOUSE_REPEAT added.
        CallHeld(held_.flags | MOUSE_REPEAT);
    }
}

void PlacedGauge::RunFrame()
{
    // Repeats run before frames_ advances, using the frame count of the frame being made.
    ActiveHost active(this);
    RepeatHeld();
    ++frames_;
    if (gauge_.header.update)
        CallModule("update routine", gauge_.header.update);
    if (gauge_.header.draw)
        CallModule("draw routine", gauge_.header.draw);
}

void PlacedGauge::CallHeld(uint32_t flags)
{
    // Makes a Press outside RunFrame reach this host's services too.
    ActiveHost active(this);
    if (held_.function)
        CallModule("mouse function", held_.function, static_cast<const PIXPOINT*>(&held_.point), flags);
}

bool PlacedGauge::Press(int x, int y, MouseButton button)
{
    // A new press ends any earlier hold first.
    Release();
    const Hit hit = HitAt(x, y);
    // A negative child means that no mouse area is under the point.
    if (hit.child < 0)
        return false;
    const MOUSERECT& area = gauge_.mouse_areas[hit.child].rect;
    const uint32_t flag = button == MouseButton::Left ? MOUSE_LEFT_SINGLE : MOUSE_RIGHT_SINGLE;
    // The area must list this button's single-click flag; otherwise the press calls nothing.
    if (!(area.flags & flag))
        return false;
    // The area's event is sent before its function runs, with a value of 0.
    if (area.event_id)
        ServeKeyEvent(area.event_id, 0);
    // Recorded even for an area that does not repeat; repeats restart from 0 at the current frame.
    held_ = {area.action.function, {x, y}, flag, frames_, 0};
    CallHeld(flag);
    // Without MOUSE_REPEAT, RepeatHeld does nothing for this press.
    holding_ = (area.flags & MOUSE_REPEAT) != 0;
    return true;
}

void PlacedGauge::Release()
{
    // Only stops repeats; held_ stays until the next press overwrites it.
    holding_ = false;
}
