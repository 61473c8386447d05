/*
 * Builds the live window's stage from the panel window that options.stage names, collects each
 * file it reads once, and opens the stage. The returned object owns the panel configuration, the
 * window index and the stage. A failure while reading or opening returns null with the error.
 */
#include "gauge_host/live_stage/built_stage.h"

#include <algorithm>

#include "gauge_host/live_stage/private_copy.h"
#include "gauge_host/loader/windows_panel.h"

namespace {

void AddOnce(std::vector<std::string>* files, const std::string& path)
{
    if (std::find(files->begin(), files->end(), path) == files->end())
        files->push_back(path);
}

}  // namespace

std::unique_ptr<BuiltStage> BuildStage(const Options& options, std::vector<std::string>* files, std::string* error)
{
    // files starts as the stage path alone, so the caller can watch it even when reading fails.
    files->assign(1, options.stage.path);
    auto built = std::make_unique<BuiltStage>();
    WindowsPanelSources sources;
    if (!ReadStageWindow(options.stage, &sources, &built->panel_, &built->window_, error))
        return nullptr;
    const PanelWindow& window = built->panel_.windows[built->window_];
    if (!window.file_path.empty())
        AddOnce(files, window.file_path);
    for (const PanelPlacement& placement : built->panel_.placements)
        if (placement.window == built->window_ && placement.resolved)
            AddOnce(files, placement.module_path);
    built->stage_ = std::make_unique<Stage>(built->panel_, built->window_, LoadCopiedModule, options.view);
    Stage& stage = *built->stage_;
    if (!stage.Open(error))
        return nullptr;
    // A stage that holds a lone gauge is named after that gauge; any other is named by its window
    // name and title.
    built->name_ = stage.gauge_alone() ? "gauge \"" + stage.gauge(0).gauge().name + "\""
                                       : stage.window_name() + (window.title.empty() ? "" : " \"" + window.title + "\"");
    return built;
}
