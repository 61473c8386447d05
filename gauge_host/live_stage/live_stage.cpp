#include "gauge_host/live_stage/live_stage.h"

#include "common/utf16.h"

FileStamp LiveStage::StampOf(const std::string& path)
{
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExW(Utf16(path).c_str(), GetFileExInfoStandard, &data)) {
        stamp.exists = true;
        stamp.written = uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
        stamp.size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    }
    return stamp;
}

LiveStage::LiveStage(CallGate* gate, const Options& options) : gate_(gate), options_(options) {}

FileStamps LiveStage::StampsNow() const
{
    FileStamps now;
    for (const auto& [path, stamp] : watch_.watched())
        now[path] = StampOf(path);
    return now;
}

// Watched from now on: the running stage's files and those the last build
// named, so that mending a file the failed build read is noticed too. The
// stamps known before the build stand for the files as it read them.
void LiveStage::Watch(const std::vector<std::string>& files, const FileStamps& known)
{
    FileStamps watched;
    const std::vector<std::string>* lists[] = {&running_files_, &files};
    for (const std::vector<std::string>* list : lists)
        for (const std::string& path : *list) {
            auto found = known.find(path);
            watched[path] = found != known.end() ? found->second : StampOf(path);
        }
    watch_.Watch(watched);
}

bool LiveStage::Open(std::string* error)
{
    std::vector<std::string> files;
    const FileStamps before = {{options_.stage.path, StampOf(options_.stage.path)}};
    running_ = BuildStage(options_, &files, error);
    if (!running_)
        return false;
    if (!running_->stage().Start(error)) {
        running_.reset();
        return false;
    }
    running_files_ = files;
    Watch(files, before);
    return true;
}

LiveStage::Change LiveStage::Poll(std::string* message)
{
    if (stalled_)
        return Change::None;
    const FileStamps now = StampsNow();
    if (!watch_.Settled(now, &changed_))
        return Change::None;
    std::vector<std::string> files;
    const Change change = Reload(&files, message);
    Watch(files, now);
    return change;
}

LiveStage::Change LiveStage::Reload(std::vector<std::string>* files, std::string* message)
{
    std::unique_ptr<BuiltStage> next = BuildStage(options_, files, message);
    if (!next)
        return Change::Failed;
    Stage& old = running_->stage();
    Stage& fresh = next->stage();
    fresh.SetView(old.view());
    // The simulator's variables outlive a gauge's reload.
    fresh.SetVariables(old.variables());
    // One stage is placed at a time: the old one is killed before the new
    // one starts, and started again if the new one cannot start.
    old.Stop();
    if (!fresh.Start(message)) {
        next.reset();
        std::string ignored;
        old.Start(&ignored);
        return Change::Failed;
    }
    running_ = std::move(next);
    running_files_ = *files;
    return Change::Reloaded;
}

bool LiveStage::CheckStalled()
{
    if (!stalled_ && gate_->hung()) {
        stalled_ = true;
        stall_line_ = gate_->hang_line();
    }
    return stalled_;
}

void LiveStage::Close()
{
    if (!running_)
        return;
    // A stalled stage is left as it is: the gate calls nothing more of its
    // modules, and freeing one would run its unload entry.
    if (CheckStalled()) {
        static_cast<void>(running_.release());
        return;
    }
    running_->stage().Stop();
    running_.reset();
}
