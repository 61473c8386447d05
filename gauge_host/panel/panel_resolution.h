// panel_resolution.h: each placement's module file found, its gauge
// picked and its box sized; each window's background file found. What
// needs the platform -- a folder's names, a module's records -- is asked
// of PanelSources, so the rules are tested natively.
//
// Usage:
//   ResolvePanel(options.stage.gauges_folder, &sources, &panel);  // after ReadPanelConfig
#pragma once

#include <string>
#include <vector>

#include "gauge_host/panel/panel_config.h"
#include "gauge_host/records/dib_reader.h"
#include "gauge_host/records/module_facts.h"
#include "gauge_host/records/record_walk.h"

class PanelSources {
public:
    virtual ~PanelSources() = default;
    // The names of the files and folders in folder; false when it cannot
    // be listed.
    virtual bool ListFolder(const std::string& folder, std::vector<std::string>* names) = 0;
    // The module file's records, and in facts.bitmaps the size of each
    // bitmap they name, read without running any of its code; false with
    // one line naming the file.
    virtual bool ReadModule(const std::string& path, ModuleRecords* records, ModuleFacts* facts,
                            std::string* error) = 0;
    // The background bitmap read whole, as the stage will draw it
    // (ReadBackgroundBitmap); false with one line naming the file.
    virtual bool ReadBackground(const std::string& path, Dib* bitmap, std::string* error);
};

// A placement's MODULE is MODULE.gau in the panel configuration's folder,
// else in gauges_folder (the simulator's gauges folder; "" for none); MODULE
// may hold sub-folders. Where there is no MODULE.gau but a folder MODULE or
// a file MODULE.cab, the placement is an XML gauge (xml_gauge_path), found
// and not run. Each module file is read once however many placements name
// it. Each window's background is read, and gives the height of a window of
// size_mm=W alone. Problems and warnings join panel->problems in line order.
void ResolvePanel(const std::string& gauges_folder, PanelSources* sources, PanelConfig* panel);

// The path of name (which may hold folders) inside folder, each part
// matched without case as Windows does, an exact match first; "" when
// there is none, or when name reaches above folder (an absolute path, a
// drive, a ".." that leaves it): a panel never makes gauge-host read or
// load a file outside the folders it was given.
std::string FindInFolder(PanelSources* sources, const std::string& folder, const std::string& name);
