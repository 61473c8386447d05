// placed_gauge.h: one gauge placed on a panel, and the host's side of it --
// its elements, the host variables they read, the key events it sends (to
// send_key_event, as they are sent), the mouse, and the frame it was last
// drawn into.
//
// Usage:
//   // The loader stores PanelServiceTable() (service_table.h) in the module's ImportTable.
//   PlacedGauge host(gauge_records, load_bitmap, view);
//   if (!StartGauge(&host, resource_handle, "ZARO.gau", &error)) ...
//   host.variables.Set(558, 0.45);
//   host.Press(450, 300, MouseButton::Left);
//   host.Release();
//   host.RunFrame();  // the gauge's update, then its draw
//
// The gauge's routines hand each call to the services with its root
// element, so a frame goes host -> gauge routine -> service -> element
// callbacks, as in a real panel. The services (service_table.h) reach the
// active host (ActivePlacedGauge).
//
// A module placed several times (a panel's placements, stage.h) is one
// PlacedGauge a placement, over the module's one set of records: the
// host does not copy them. The gauge's routines pass the services the root
// they reach through Linkage -- those records, whichever placement runs --
// and the module keeps its setting in its own state, so every placement
// shows and changes the same setting, as the module promises and as a
// panel system shows it. What is a placement's own -- pictures, text
// buffers, needle angles, the held button -- the host keeps, and it points
// the records' working fields (a string's buffer and source values) at the
// running placement's before each callback. A text buffer is guarded
// (common/guarded_buffer.h): a callback that writes past its end faults
// at that write, and the call gate names it.
//
// The placed-gauge room, gauge_host/placed_gauge/, holds the placed gauge
// and what it is made of: the service table, the frame clock, key events,
// host variables, the call seam into a module, hit test, the elements a
// scenario reads back.
#pragma once

#include <stdint.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/guarded_buffer.h"
#include "gauge_host/draw/compositor.h"
#include "gauge_host/draw/element_state.h"
#include "gauge_host/placed_gauge/frame_clock.h"
#include "gauge_host/placed_gauge/hit_test.h"
#include "gauge_host/placed_gauge/host_variables.h"
#include "gauge_host/placed_gauge/key_events.h"

// Fetches bitmap resource `number` through the resource handle the gauge
// passed to its install routine.
using BitmapLoader = std::function<bool(void* resource, int32_t number, std::vector<uint8_t>* dib, std::string* error)>;

// The pictures made of a module's bitmaps, by resource handle, number and
// transparency. The placements of one module share a shelf: they then hold
// the same pictures, and what the compositor draws of one serves all.
using PictureShelf = std::map<std::tuple<void*, int32_t, bool>, std::shared_ptr<const Picture>>;

enum class MouseButton { Left, Right };

// Where a placed gauge's key events go, each as it is sent.
using KeyEventSink = std::function<void(const KeyEventRecord& event)>;

class PlacedGauge {
public:
    // pictures: the shelf of the module's placements; null for one of its own.
    PlacedGauge(const GaugeRecords& gauge, BitmapLoader load_bitmap, View view,
              std::shared_ptr<PictureShelf> pictures = nullptr);
    ~PlacedGauge();
    PlacedGauge(const PlacedGauge&) = delete;
    PlacedGauge& operator=(const PlacedGauge&) = delete;

    // Query, install with this resource handle, initialize and generate, as
    // a panel does when it places the gauge. Fails when a bitmap cannot be
    // loaded or the root element gives the gauge no size, with a message
    // that names the gauge. From here until Stop, or until another host
    // starts, the services reach this host between calls too.
    bool Start(void* resource, std::string* error);
    // The gauge as placed without running any of its code: the host itself
    // installs the bitmaps and draws the elements once, at rest.
    bool Preview(void* resource, std::string* error);
    // The gauge's kill, once started; the host then holds no link into the module.
    void Stop();

    // The held area's repeats due by the next frame, then the gauge's update
    // and draw.
    void RunFrame();
    // Calls the child area's function under the point if its flags ask for
    // this button; a held area that asks for repeats keeps calling at the
    // repeat rate as frames run, until Release. Returns whether it called.
    bool Press(int x, int y, MouseButton button);
    void Release();
    // The held area's repeats due by the next frame, which RunFrame makes
    // first. A panel makes them before any placement's update, as the mouse
    // comes before the gauges in a frame: every placement then shows what
    // they changed in that frame.
    void RepeatHeld();

    HostVariables variables;
    View view;
    KeyEventSink send_key_event;  // none: the events are dropped

    const GaugeRecords& gauge() const { return gauge_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int64_t frames() const { return frames_; }
    double time_s() const { return double(frames_) / FramesPerSecond; }
    const std::vector<ElementState>& elements() const { return elements_; }
    // The elements as the last draw service saw them, and the frame they
    // make, composed on first use.
    const std::vector<ElementState>& drawn_elements() const { return drawn_; }
    const Frame& frame();
    bool has_frame() const { return has_frame_; }
    // Changes whenever a draw shows something the last one did not, and
    // differs from every other host's.
    uint64_t frame_version() const { return drawn_version_; }
    // Calls the gauge made that this host does not serve, one line each.
    const std::set<std::string>& warnings() const { return warnings_; }

    std::string Text(const ElementState& element) const;
    Hit HitAt(int x, int y) const { return HitTest(gauge_.mouse_areas, width_, height_, x, y); }

private:
    // The service table's way in (service_table.cpp): what the services do
    // for the active host.
    friend struct PanelServices;
    void ServeInstall(void* resource);
    void ServeInitialize();
    void ServeUpdate();
    void ServeDraw();
    void ServeKill();
    void ServeKeyEvent(uint32_t event, int32_t value);
    bool IsRoot(ELEMENT_HEADER* root);
    void Warn(std::string warning) { warnings_.insert(std::move(warning)); }

    void CallHeld(uint32_t flags);
    bool Placed(std::string* error);  // sized by its root bitmap, every bitmap installed

    GaugeRecords gauge_;
    BitmapLoader load_bitmap_;
    std::shared_ptr<PictureShelf> pictures_;
    bool started_ = false;
    std::vector<ElementState> elements_;
    // A string element's buffer its callback writes into, by element; the
    // text drawn is copied out of it (ElementState::text).
    std::vector<std::unique_ptr<GuardedBuffer>> text_buffers_;
    std::string install_error_;
    int width_ = 0, height_ = 0;
    int64_t frames_ = 0;
    bool has_frame_ = false;
    std::vector<ElementState> drawn_;  // the elements as the last draw service saw them
    View drawn_view_;
    uint64_t drawn_version_ = 0, composed_version_ = 0;
    Compositor compositor_;
    Frame frame_;
    std::set<std::string> warnings_;

    struct Held {
        MouseFunction function = nullptr;
        PIXPOINT point{};
        uint32_t flags = 0;
        int64_t since_frame = 0;
        int repeats = 0;
    };
    bool holding_ = false;
    Held held_;
};

// The host the services reach; null when none is started. One host is
// active at a time: while a host's call into its module is under way, that
// host -- a module placed several times then serves the placement whose
// routine is running; between calls, the one most recently started, until
// it stops.
PlacedGauge* ActivePlacedGauge();

// Start, with the module's own handle as the resource, as a panel places
// a gauge; a failure's message is led by the module file, as every command
// reports it.
bool StartGauge(PlacedGauge* host, void* resource, const std::string& module_file, std::string* error);
