// scenario_stage.h: what a scenario plays on, as its commands see it --
// a gauge alone (GaugeStage) or a panel window with every placement
// working (PanelStage). Points are the stage's own unscaled pixels: the
// face's, or the window's. A stage holds one gauge or several, each a
// PanelHost; its key events are one list, each with the placement whose
// call sent it.
//
// Usage:
//   PanelHost host(gauge, load_bitmap, view);
//   GaugeStage stage(&host, resource, "ZARO.gau");
//   // or: PanelSession session(load_module, view); PanelStage stage(&session, panel, window);
//   if (!stage.Start(&error)) ...
//   RunScenario(&stage, scenario, out_dir, stdout, stderr, options);  // scenario_runner.h
//   stage.Stop();
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "gauge_host/host/panel_host.h"
#include "gauge_host/panel/panel_config.h"
#include "gauge_host/panel/panel_session.h"
#include "gauge_host/scenario/scenario.h"

class ScenarioStage {
public:
    virtual ~ScenarioStage() = default;

    // Every gauge started, as a panel places it; false with the lines
    // that say why. After Stop, every gauge started again.
    virtual bool Start(std::string* error) = 0;
    // Every gauge's kill routine: its warnings are then all in.
    virtual void Stop() = 0;
    // What is wrong with what the stage was made of that did not keep it
    // from starting, a line each: a panel configuration's problems.
    virtual std::vector<std::string> problems() const = 0;

    virtual void SetVariable(uint32_t number, double value) = 0;
    virtual void RunFrame() = 0;
    virtual void Press(FacePoint at, MouseButton button) = 0;
    virtual void Release() = 0;
    // "" when a press at the point reaches a gauge; else where the point
    // is: "off the 600 x 600 face".
    virtual std::string Off(FacePoint at) const = 0;
    // The cursor and tooltip the mouse meets at the point.
    virtual Hit HitAt(FacePoint at) const = 0;
    virtual int64_t frames() const = 0;

    // Whether the gauges are a panel window's placements, named by their
    // keys; a gauge alone is placement 0, with no key.
    virtual bool panel() const = 0;
    virtual std::string window_name() const = 0;  // "[Window00]"; "" for a gauge alone
    virtual size_t placements() const = 0;
    virtual const PanelHost& gauge(size_t placement) const = 0;
    virtual std::string key(size_t placement) const = 0;
    virtual size_t Find(const std::string& key) const = 0;  // NoPlacement when none
    virtual size_t At(FacePoint at) const = 0;  // the placement drawn on top there; NoPlacement when none

    virtual size_t key_event_count() const = 0;
    virtual PanelKeyEvent key_event(size_t index) const = 0;  // in the order sent

    // The stage's own unscaled pixels: the face's, or the window's.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The scale and light every gauge is drawn at.
    virtual View view() const = 0;
    virtual void SetView(const View& view) = 0;
    // The simulator's variables, one set for every gauge; SetVariables
    // replaces them all, as a stage made anew takes those of the last.
    virtual const HostVariables& variables() const = 0;
    virtual void SetVariables(const HostVariables& values) = 0;

    virtual bool has_frame() const = 0;
    virtual const Frame& frame() = 0;  // the last drawn, at the view's scale
    // Changes whenever a gauge draws something it did not show before.
    virtual uint64_t frame_version() const = 0;
};

class GaugeStage : public ScenarioStage {
public:
    // module_file leads a failed start's message, as every command reports it.
    GaugeStage(PanelHost* host, void* resource, std::string module_file)
        : host_(*host), resource_(resource), module_file_(std::move(module_file))
    {
    }

    bool Start(std::string* error) override { return StartGauge(&host_, resource_, module_file_, error); }
    void Stop() override { host_.Stop(); }
    std::vector<std::string> problems() const override { return {}; }
    void SetVariable(uint32_t number, double value) override { host_.variables.Set(number, value); }
    void RunFrame() override { host_.RunFrame(); }
    void Press(FacePoint at, MouseButton button) override { host_.Press(at.x, at.y, button); }
    void Release() override { host_.Release(); }
    std::string Off(FacePoint at) const override;
    Hit HitAt(FacePoint at) const override { return host_.HitAt(at.x, at.y); }
    int64_t frames() const override { return host_.frames(); }

    bool panel() const override { return false; }
    std::string window_name() const override { return ""; }
    size_t placements() const override { return 1; }
    const PanelHost& gauge(size_t) const override { return host_; }
    std::string key(size_t) const override { return ""; }
    size_t Find(const std::string&) const override { return NoPlacement; }
    size_t At(FacePoint at) const override { return Off(at).empty() ? 0 : NoPlacement; }

    size_t key_event_count() const override { return host_.key_events().size(); }
    PanelKeyEvent key_event(size_t index) const override { return {0, host_.key_events()[index]}; }

    int width() const override { return host_.width(); }
    int height() const override { return host_.height(); }
    View view() const override { return host_.view; }
    void SetView(const View& view) override { host_.view = view; }
    const HostVariables& variables() const override { return host_.variables; }
    void SetVariables(const HostVariables& values) override { host_.variables = values; }

    bool has_frame() const override { return host_.has_frame(); }
    const Frame& frame() override { return host_.frame(); }
    uint64_t frame_version() const override { return host_.frame_version(); }

private:
    PanelHost& host_;
    void* resource_;
    std::string module_file_;
};

class PanelStage : public ScenarioStage {
public:
    // panel: read and resolved (panel_resolution.h), outliving the stage.
    PanelStage(PanelSession* session, const PanelConfig& panel, size_t window)
        : session_(*session), panel_(panel), window_(window)
    {
    }

    bool Start(std::string* error) override;
    void Stop() override { session_.Stop(); }
    std::vector<std::string> problems() const override;
    void SetVariable(uint32_t number, double value) override { session_.SetVariable(number, value); }
    void RunFrame() override { session_.RunFrame(); }
    void Press(FacePoint at, MouseButton button) override { session_.Press(at.x, at.y, button); }
    void Release() override { session_.Release(); }
    std::string Off(FacePoint at) const override;
    Hit HitAt(FacePoint at) const override { return session_.HitAt(at.x, at.y); }
    int64_t frames() const override { return session_.frames(); }

    bool panel() const override { return true; }
    std::string window_name() const override { return "[" + panel_.windows[window_].name + "]"; }
    size_t placements() const override { return session_.placements(); }
    const PanelHost& gauge(size_t placement) const override { return session_.gauge(placement); }
    std::string key(size_t placement) const override { return session_.placement(placement).key; }
    size_t Find(const std::string& key) const override { return session_.Find(key); }
    size_t At(FacePoint at) const override { return session_.At(at.x, at.y).placement; }

    size_t key_event_count() const override { return session_.key_events().size(); }
    PanelKeyEvent key_event(size_t index) const override { return session_.key_events()[index]; }

    int width() const override { return session_.width(); }
    int height() const override { return session_.height(); }
    View view() const override { return session_.view(); }
    void SetView(const View& view) override { session_.SetView(view); }
    const HostVariables& variables() const override { return session_.variables(); }
    void SetVariables(const HostVariables& values) override { session_.SetVariables(values); }

    bool has_frame() const override { return true; }  // the background, at least
    const Frame& frame() override { return session_.frame(); }
    uint64_t frame_version() const override { return session_.frame_version(); }

private:
    PanelSession& session_;
    const PanelConfig& panel_;
    size_t window_;
    bool opened_ = false;
};

// Every variable any of the stage's gauges names, each once, ascending.
std::vector<uint32_t> VariablesNamed(const ScenarioStage& stage);

// The stage's key events as files hold them: the header, and the line of
// its event `index` (with its placement in a panel window).
const char* StageEventCsvHeader(const ScenarioStage& stage);
std::string StageEventCsvLine(const ScenarioStage& stage, size_t index);

// The placement a command that reads a gauge means on this stage: the one
// its `in` names, else the only one there is, else -- for `expect cursor`,
// whose own point names it -- the one under its point. "" with *placement
// set (NoPlacement for a cursor's point on none), or the line that refuses
// the command: a name on a gauge alone, a placement the window does not
// hold, no name where the window holds several.
std::string PlacementMeant(const ScenarioStage& stage, const ScenarioCommand& command, size_t* placement);
