// live_stage.h: what the live window runs -- a module's gauge or a panel
// configuration's window (built_stage.h) -- kept running as its files
// change on disk: the module; or the panel configuration, its background
// and every module file it places.
//
// When a file changes and has settled, the whole stage is made anew from
// private copies and replaces the old one, its gauges starting from zero
// as on a real load and the simulator's variables kept; when it cannot be
// made or will not start, the old one goes on running and the error says
// why.
//
// Usage:
//   LiveStage live(&gate, options);  // options.stage.path, --gauge, --window, --gauges, the view
//   if (!live.Open(&error)) ...
//   live.stage().RunFrame();
//   if (live.Poll(&message) != LiveStage::Change::None) ...  // now and then
//   live.Close();  // every gauge's kill, the modules freed
//
// A call into a module that never returns is abandoned by the call gate;
// the stage is then stalled for good: nothing more of it runs, no reload
// is tried, and at the close it is left as it is, since even a module's
// unload entry is its code.
//
// The live room, gauge_host/live_stage/, holds what the live window runs: this
// stage kept live, the stage built (built_stage.h), private copies.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "gauge_host/command_line/command_line.h"
#include "gauge_host/loader/call_gate.h"
#include "gauge_host/live_stage/built_stage.h"
#include "gauge_host/live_rules/reload_watch.h"

class LiveStage {
public:
    enum class Change { None, Reloaded, Failed };

    LiveStage(CallGate* gate, const Options& options);
    ~LiveStage() { Close(); }
    LiveStage(const LiveStage&) = delete;
    LiveStage& operator=(const LiveStage&) = delete;

    bool Open(std::string* error);
    // Makes the stage anew once a file it was made of has changed and
    // settled (reload_watch.h). Failed with the lines that say why.
    Change Poll(std::string* message);
    void Close();
    // After calls into a module: true once one was abandoned, with the
    // gate's line in stall_line().
    bool CheckStalled();
    bool stalled() const { return stalled_; }
    const std::string& stall_line() const { return stall_line_; }

    Stage& stage() { return running_->stage(); }
    const std::string& path() const { return options_.stage.path; }
    const std::string& name() const { return running_->name(); }
    // The file whose change made the last reload.
    const std::string& changed() const { return changed_; }

private:
    static FileStamp StampOf(const std::string& path);
    FileStamps StampsNow() const;
    void Watch(const std::vector<std::string>& files, const FileStamps& known);
    Change Reload(std::vector<std::string>* files, std::string* message);

    CallGate* gate_;
    Options options_;
    bool stalled_ = false;
    std::string stall_line_;
    std::unique_ptr<BuiltStage> running_;
    std::vector<std::string> running_files_;
    ReloadWatch watch_;
    std::string changed_;
};
