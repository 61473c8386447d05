/*
 * Builds what the live window runs: either one gauge, loaded from a private copy of its module, or
 * a panel window with its placements. BuildStage picks the kind and seeds the watched files with
 * the module path, and it returns null when the build fails. Each kind owns the objects its stage
 * points into, and it releases them in an order that leaves no stage holding a pointer to
 * something already gone.
 */
#include "gauge_host/live/built_stage.h"

#include "gauge_host/host/service_table.h"
#include "gauge_host/loader/module_loader.h"
#include "gauge_host/loader/module_resources.h"
#include "gauge_host/loader/windows_panel.h"
#include "gauge_host/panel/panel_choice.h"
#include "gauge_host/live/private_copy.h"

namespace {

class BuiltGauge : public BuiltStage {
public:
    ~BuiltGauge() override
    {
        // The stage holds the raw host pointer, so it is reset before the host.
        stage_.reset();
        host_.reset();  // the gauge gone before its module
        UnloadGaugeModule(&module_);
    }

    bool Build(const Options& options, std::string* error)
    {
        // The module is loaded from the private copy, not from the file options.module names.
        if (!copy_.Make(options.module, error))
            return false;
        // An empty options.gauge passes null, which leaves the choice of gauge to LoadGaugeModule.
        if (!LoadGaugeModule(copy_.path().c_str(), options.gauge.empty() ? nullptr : options.gauge.c_str(),
                             PanelServiceTable(), &module_, error)) {
            copy_.NameOriginal(error);
            return false;
        }
        host_ = std::make_unique<PanelHost>(module_.Selected(), LoadBitmapResource, options.view);
        // The stage gets the raw host and library handle; both stay owned here, and stage_ is
        // declared last so it is destroyed first.
        stage_ = std::make_unique<GaugeStage>(host_.get(), module_.library, options.module);
        name = "gauge \"" + module_.Selected().name + "\"";
        return true;
    }

    ScenarioStage& stage() override { return *stage_; }

private:
    PrivateCopy copy_;
    LoadedModule module_;
    std::unique_ptr<PanelHost> host_;
    std::unique_ptr<GaugeStage> stage_;
};

class BuiltPanel : public BuiltStage {
public:
    bool Build(const Options& options, std::vector<std::string>* files, std::string* error)
    {
        WindowsPanelSources sources;
        if (!ReadPanelWindow(options.module, options.window, options.gauges, &sources, &panel_, &window_, error))
            return false;
        const PanelWindow& window = panel_.windows[window_];
        // A window without its own file adds no entry, and only this window's resolved placements
        // add module paths, so files lists what this panel reads.
        if (!window.file_path.empty())
            files->push_back(window.file_path);
        for (const PanelPlacement& placement : panel_.placements)
            if (placement.window == window_ && placement.resolved)
                files->push_back(placement.module_path);
        // No panel module is loaded here; the session loads copies through LoadCopiedModule once
        // the stage starts.
        session_ = std::make_unique<PanelSession>(LoadCopiedModule, options.view);
        stage_ = std::make_unique<PanelStage>(session_.get(), panel_, window_);
        name = stage_->window_name() + (window.title.empty() ? "" : " \"" + window.title + "\"");
        return true;
    }

    ScenarioStage& stage() override { return *stage_; }

private:
    PanelConfig panel_;
    size_t window_ = 0;
    std::unique_ptr<PanelSession> session_;
    std::unique_ptr<PanelStage> stage_;  // after what it refers to: gone first
};

}  // namespace

std::unique_ptr<BuiltStage> BuildStage(const Options& options, bool panel, std::vector<std::string>* files,
                                       std::string* error)
{
    // files starts as the module path alone, so the caller has it to watch even when Build fails.
    files->assign(1, options.module);
    if (panel) {
        auto built = std::make_unique<BuiltPanel>();
        // On failure the partly built object is destroyed and null is returned, with the error
        // that Build wrote.
        return built->Build(options, files, error) ? std::move(built) : nullptr;
    }
    auto built = std::make_unique<BuiltGauge>();
    return built->Build(options, error) ? std::move(built) : nullptr;
}
