// built_stage.h: what the live window runs, made whole: a module's gauge
// (a GaugeStage) or a panel configuration's window with every placement
// (a PanelStage), each module file loaded from a private copy
// (private_copy.h), with the files it was made of for the window to watch.
//
// Usage:
//   std::vector<std::string> files;
//   std::unique_ptr<BuiltStage> built = BuildStage(options, panel, &files, &error);
//   if (!built || !built->stage().Start(&error)) ...
//   ... built->stage().RunFrame() ...
//   built->stage().Stop();
//   built.reset();  // the modules unloaded, their copies deleted
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gauge_host/command_line/command_line.h"
#include "gauge_host/scenario/scenario_stage.h"

class BuiltStage {
public:
    virtual ~BuiltStage() = default;
    virtual ScenarioStage& stage() = 0;
    // What the window's title calls it: gauge "TIY", or [Window00] "Main Panel".
    std::string name;
};

// The module or panel configuration options.module names, as the options
// choose (--gauge; --window and --gauges), built but not started: a panel
// window's module files are loaded as it starts. Null with the line(s)
// that say why. files gets every file it is made of that is known so far
// -- options.module first, and a panel's background and module files --
// even when it fails.
std::unique_ptr<BuiltStage> BuildStage(const Options& options, bool panel, std::vector<std::string>* files,
                                       std::string* error);
