// built_stage.h: what the live window runs, made whole: the window the
// options name -- a panel configuration's, or a module's gauge alone --
// with each module file loaded from a private copy (private_copy.h), and
// the files it was made of for the window to watch.
//
// Usage:
//   std::vector<std::string> files;
//   std::unique_ptr<BuiltStage> built = BuildStage(options, &files, &error);
//   if (!built || !built->stage().Start(&error)) ...
//   ... built->stage().RunFrame() ...
//   built->stage().Stop();
//   built.reset();  // the modules unloaded, their copies deleted
#pragma once

#include <stddef.h>

#include <memory>
#include <string>
#include <vector>

#include "gauge_host/command_line/command_line.h"
#include "gauge_host/stage/stage.h"

class BuiltStage {
public:
    Stage& stage() { return *stage_; }
    // What the window's title calls it: gauge "TIY", or [Window00] "Main Panel".
    const std::string& name() const { return name_; }

private:
    friend std::unique_ptr<BuiltStage> BuildStage(const Options&, std::vector<std::string>*, std::string*);

    PanelConfig panel_;
    size_t window_ = 0;
    std::unique_ptr<Stage> stage_;  // after what it refers to: gone first
    std::string name_;
};

// The window options.stage names, its modules loaded but no gauge started.
// Null with the line(s) that say why. files gets every file it is made of
// that is known so far -- options.stage.path first, then a panel's
// background and module files -- even when it fails.
std::unique_ptr<BuiltStage> BuildStage(const Options& options, std::vector<std::string>* files, std::string* error);
