// stage.h: one window with every placement working -- a panel
// configuration's window, or a module's gauge alone, which is a window of
// one placement without a key (GaugeAloneWindow, panel_choice.h). Each
// placement is a placed gauge (a PlacedGauge); each module file its
// placements name is loaded once; every placement's routines run each
// frame, in line order; the mouse is routed by window pixels; the key
// events are logged with the placement that sent them; the window is drawn.
// It is the stage every command plays on.
//
// Usage:
//   Stage stage(panel, window, load_module, view);  // GaugeModuleLoader (gauge_module.h)
//   if (!stage.Open(&error) || !stage.Start(&error)) ...  // after ResolvePanel and ChoosePanelWindow
//   stage.SetVariable(558, 0.45);
//   stage.Press(x, y, MouseButton::Left);  // window pixels
//   stage.Release();
//   stage.RunFrame();
//   const size_t small = stage.Find("gauge01");  // or stage.At(x, y).placement
//   FindReadout(stage.gauge(small), true) ...  // gauge_readings.h
//   stage.HitAt(x, y).cursor ...
//   stage.Watch(&watcher);  // watcher.Sent(stage, event) as each key event is sent
//   WriteFramePng(stage.frame(), ...);
//   stage.Stop();
//
// Window pixels are the window's own (its size_mm, or a virtual cockpit's
// pixel_size; a gauge alone's face), whatever the view's scale: the frame
// is drawn at the scale, points are taken unscaled. Placements are
// numbered in line order, the order they run and are drawn in; a later one
// lies on top.
//
// The module's records are not copied for each placement (placed_gauge.h
// says why): every placement shows and changes the one setting.
#pragma once

#include <stddef.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gauge_host/placed_gauge/gauge_module.h"
#include "gauge_host/placed_gauge/placed_gauge.h"
#include "gauge_host/stage/window_background.h"
#include "gauge_host/panel/panel_config.h"

constexpr size_t NoPlacement = size_t(-1);

struct PlacedKeyEvent {
    size_t placement;  // the one whose call sent it
    KeyEventRecord event;
};

class Stage;

// Told of each key event as it is sent, while it watches a stage. The
// stage keeps none: a watcher keeps what it still needs.
class KeyEventWatcher {
public:
    virtual void Sent(const Stage& stage, const PlacedKeyEvent& sent) = 0;

protected:
    ~KeyEventWatcher() = default;
};

// A window point as the mouse meets it.
struct WindowPoint {
    size_t placement = NoPlacement;  // the last drawn whose box holds the point
    bool on_face = false;  // whether the point lies on its gauge as drawn, not only in its box
    int face_x = 0, face_y = 0;  // the gauge's face pixel there
};

class Stage {
public:
    // panel: read and resolved (panel_resolution.h), outliving the stage.
    Stage(const PanelConfig& panel, size_t window, GaugeModuleLoader load_module, View view);
    ~Stage();  // Stop, then the modules unloaded
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Reads the window's background, loads each module file once and
    // makes a gauge for every placement of the window, in line order. A
    // placement that cannot run -- not resolved (its module missing, an XML
    // gauge), or its module refused at load -- becomes a placeholder, drawn
    // marked over the background and said in problems(). False with lines
    // "PANEL:LINE: ..." when the window has no size or its background was
    // not resolved (the panel's own problems on that line), or a module
    // holds no such gauge; a gauge alone fails where a placement would be a
    // placeholder, its line naming only its module. Call once.
    bool Open(std::string* error);
    // Every placement started in line order, as a panel system places
    // them; again after Stop, on the modules it holds. False with the line
    // of the one that would not start.
    bool Start(std::string* error);
    // Every placement's kill routine, in line order; its warnings are then
    // all in. The modules stay loaded until the stage goes.
    void Stop();

    // What is wrong with the panel that did not keep the window from
    // running, a line each in line order: each placeholder's one line, and
    // the panel's problems and warnings on the other lines.
    std::vector<std::string> problems() const;
    size_t placeholders() const { return placeholders_.size(); }

    void RunFrame();
    // A press at a window pixel reaches the placement under it, at its face
    // pixel there (PlacedGauge::Press); a point on no placement, or beside
    // its gauge in a larger box, reaches nothing. Returns whether an area
    // was called. A held button repeats on its placement until Release, its
    // repeats made before any placement's update in a frame.
    bool Press(int x, int y, MouseButton button);
    void Release();

    // The simulator's variables, one set for every placement.
    void SetVariable(uint32_t number, double value);
    void SetVariables(const HostVariables& values);  // all of them
    const HostVariables& variables() const { return variables_; }

    WindowPoint At(int x, int y) const;
    // "" when a press at the window pixel reaches a gauge; else where the
    // point is: "off the 600 x 600 face", "in gauge01's box, off its gauge".
    std::string Off(int x, int y) const;
    // The cursor and tooltip at a window pixel: the mouse area under it of
    // the placement under it; none off every gauge.
    Hit HitAt(int x, int y) const;

    // Whether the window is a gauge alone: its one placement has no key.
    bool gauge_alone() const { return gauge_alone_; }
    std::string window_name() const;  // "[Window00]"
    size_t placements() const { return placed_.size(); }
    const PanelPlacement& placement(size_t index) const { return placed_[index].placement; }
    const std::string& key(size_t index) const { return placed_[index].placement.key; }  // "" for a gauge alone
    const PlacedGauge& gauge(size_t index) const { return *placed_[index].host; }
    // The placement named by its key ("gauge01"), without case; NoPlacement when none.
    size_t Find(const std::string& key) const;

    // Each key event goes to every watcher as it is sent, in the order they
    // began to watch. Unwatch of one not watching does nothing.
    void Watch(KeyEventWatcher* watcher);
    void Unwatch(KeyEventWatcher* watcher);
    int64_t key_events_sent() const { return key_events_sent_; }
    int64_t frames() const { return frames_; }
    double time_s() const { return double(frames_) / FramesPerSecond; }

    const View& view() const { return view_; }
    void SetView(const View& view);
    int width() const { return width_; }  // window pixels
    int height() const { return height_; }
    // Whether there is a window to show: a panel's background from the
    // start; a gauge alone once its draw routine has run.
    bool has_frame() const;
    // The window as of each placement's last draw: the background, then the
    // placements in line order, each at its box's size; composed when
    // asked, and again only when a placement drew something new.
    const Frame& frame();
    // Grows whenever a placement draws something new: a host's frame
    // version numbers each new draw of any host, so the largest is the newest.
    uint64_t frame_version() const;

private:
    struct Module {
        std::string path;
        std::unique_ptr<GaugeModule> loaded;
        std::shared_ptr<PictureShelf> pictures;
    };
    // A placement drawn as a marked box: its pixels, and why it is not run.
    struct Placeholder {
        PanelPlacement placement;
        PanelBox pixels;
        std::string why;
    };
    struct Placed {
        PanelPlacement placement;
        std::unique_ptr<PlacedGauge> host;
        size_t module = 0;  // in modules_
        size_t gauge = 0;  // in its module's records
        size_t drawing = 0;  // in drawings_
    };

    bool Place(const PanelPlacement& placement, std::string* error);
    void AddPlaceholder(const PanelPlacement& placement, const std::string& why);
    size_t ModuleFor(const std::string& path, std::string* error);
    size_t DrawingFor(size_t module, size_t gauge, int width);
    bool StartPlaced(size_t index, std::string* error);
    View PlacementView(const Placed& placed) const;

    // A placement's line: "PANEL:LINE: message"; a gauge alone's is the message.
    std::string PlacementLine(const PanelPlacement& placement, const std::string& message) const;

    const PanelConfig& panel_;
    size_t window_;
    bool gauge_alone_;
    GaugeModuleLoader load_module_;
    View view_;
    int width_ = 0, height_ = 0;
    WindowBackground background_;
    std::vector<Module> modules_;
    // One compositor for the placements of a gauge at one width, which
    // draw the same pictures at the same scale: keyed by module, gauge
    // and width in window pixels.
    std::map<std::tuple<size_t, size_t, int>, size_t> drawing_index_;
    std::vector<Compositor> drawings_;
    std::vector<Placed> placed_;  // after modules_: stopped and gone before them
    std::vector<Placeholder> placeholders_;
    HostVariables variables_;
    size_t held_ = NoPlacement;
    int64_t frames_ = 0;
    int64_t key_events_sent_ = 0;
    std::vector<KeyEventWatcher*> watchers_;

    Frame background_frame_, frame_;
    View background_view_, composed_view_;
    bool composed_ = false;
    uint64_t composed_version_ = 0;
};

// Every variable any of the window's gauges names, each once, ascending.
std::vector<uint32_t> VariablesNamed(const Stage& stage);

// The window's key events as files hold them: the header, with a
// placement column where the placements have keys, and an event's line.
const char* EventCsvHeaderOf(const Stage& stage);
std::string EventCsvLineOf(const Stage& stage, const PlacedKeyEvent& sent);
