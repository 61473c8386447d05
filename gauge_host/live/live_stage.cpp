#include "gauge_host/live/live_stage.h"

#include "common/utf16.h"

bool LiveStage::FileStamp::operator==(const FileStamp& other) const
{
    return exists == other.exists && size == other.size && CompareFileTime(&written, &other.written) == 0;
}

LiveStage::FileStamp LiveStage::StampOf(const std::string& path)
{
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExW(Utf16(path).c_str(), GetFileExInfoStandard, &data)) {
        stamp.exists = true;
        stamp.written = data.ftLastWriteTime;
        stamp.size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    }
    return stamp;
}

LiveStage::LiveStage(CallGate* gate, const Options& options) : gate_(gate), options_(options) {}

LiveStage::Stamps LiveStage::StampsNow() const
{
    Stamps now;
    for (const auto& [path, stamp] : tried_)
        now[path] = StampOf(path);
    return now;
}

// Watched from now on: the running stage's files and those the last build
// named, so that mending a file the failed build read is noticed too. The
// stamps known before the build stand for the files as it read them.
void LiveStage::Watch(const std::vector<std::string>& files, const Stamps& known)
{
    Stamps watched;
    const std::vector<std::string>* lists[] = {&running_files_, &files};
    for (const std::vector<std::string>* list : lists)
        for (const std::string& path : *list) {
            auto found = known.find(path);
            watched[path] = found != known.end() ? found->second : StampOf(path);
        }
    tried_ = settling_ = watched;
}

bool LiveStage::Open(std::string* error)
{
    std::vector<std::string> files;
    const Stamps before = {{options_.stage.path, StampOf(options_.stage.path)}};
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
    const Stamps now = StampsNow();
    if (now == tried_) {
        settling_ = now;
        return Change::None;
    }
    if (!(now == settling_)) {
        settling_ = now;
        return Change::None;
    }
    for (const auto& [path, stamp] : now)
        if (!(stamp == tried_[path])) {
            changed_ = path;
            break;
        }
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
    PanelSession& old = running_->stage();
    PanelSession& fresh = next->stage();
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
