// windows_panel.h: the platform under a panel configuration on Windows --
// its modules found and read without running any of their code
// (WindowsPanelSources, for ResolvePanel and `describe`), and loaded to run
// (LoadWindowsGaugeModule, a GaugeModuleLoader for Stage).
//
// Usage:
//   WindowsPanelSources sources;
//   if (!ReadStageWindow(options.stage, &sources, &panel, &window, &error)) ...  // panel_choice.h
//   Stage stage(panel, window, LoadWindowsGaugeModule, options.view);  // stage.h
//   if (!stage.Open(&error)) ...
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gauge_host/placed_gauge/gauge_module.h"
#include "gauge_host/panel/panel_resolution.h"

class WindowsPanelSources : public PanelSources {
public:
    bool ListFolder(const std::string& folder, std::vector<std::string>* names) override;
    // Mapped as an image resource (ReadGaugeModule), its bitmaps' sizes read
    // as `describe` reads them (ReadBitmapFacts), then let go.
    bool ReadModule(const std::string& path, ModuleRecords* records, ModuleFacts* facts, std::string* error) override;
};

// The module at path loaded (LoadGaugeModule) with the panel's service
// table stored in it; unloaded when the result goes. Null with one line
// naming the file when it cannot be loaded.
std::unique_ptr<GaugeModule> LoadWindowsGaugeModule(const std::string& path, std::string* error);
