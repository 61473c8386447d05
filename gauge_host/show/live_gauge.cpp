/*
 * Keeps one gauge module running from a temporary copy of its file and swaps in a new copy once
 * the file has changed and settled. Open and Reload both go through Load, which copies the file
 * under a fresh temporary name and loads that copy; then they build a PanelHost and start it. Free
 * undoes all three, in the reverse order. Poll compares file stamps (existence, size, last write
 * time) with the last tried and the last seen stamp, so a reload needs two polls that see the same
 * changed file. Once CheckStalled has seen the gate hung, Poll does nothing and Close leaves the
 * module mapped.
 */
#include "gauge_host/show/live_gauge.h"

#include "common/file_bytes.h"
#include "common/utf16.h"

#include "gauge_host/host/service_table.h"
#include "gauge_host/loader/module_resources.h"

namespace {

// Windows' own text for an error code, with any trailing newlines, carriage returns and periods
// trimmed; when FormatMessageA writes nothing, "Windows error N" instead.
std::string SystemMessage(DWORD code)
{
    char text[256];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                  sizeof text, nullptr);
    while (length && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == '.'))
        --length;
    return length ? std::string(text, length) : "Windows error " + std::to_string(code);
}

}  // namespace

// A file that could not be queried keeps zero size and time, so two failed looks at a missing file
// compare equal.
bool LiveGauge::FileStamp::operator==(const FileStamp& other) const
{
    return exists == other.exists && size == other.size && CompareFileTime(&written, &other.written) == 0;
}

LiveGauge::FileStamp LiveGauge::StampOf(const std::string& path)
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

bool LiveGauge::Open(const std::string& path, const std::string& gauge_name, View view, std::string* error)
{
    path_ = path;
    gauge_name_ = gauge_name;
    // Both stamps start at the file as opened, so Poll reloads only once the file differs from
    // this.
    tried_ = settling_ = StampOf(path);
    Loaded loaded;
    if (!Load(&loaded, error))
        return false;
    loaded.host = std::make_unique<PanelHost>(loaded.module.Selected(), LoadBitmapResource, view);
    if (!StartGauge(loaded.host.get(), loaded.module.library, path_, error)) {
        Free(&loaded);
        return false;
    }
    running_ = std::move(loaded);
    return true;
}

bool LiveGauge::Load(Loaded* loaded, std::string* error)
{
    // A device or a FIFO is refused before it is copied, as the loader would.
    std::vector<uint8_t> nothing;
    std::string why;
    if (!ReadFileHead(path_, 0, &nothing, &why)) {
        *error = path_ + ": cannot open: " + why;
        return false;
    }
    wchar_t folder[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, folder)) {
        *error = "no folder for temporary files";
        return false;
    }
    // With no slash or backslash, find_last_of gives npos and npos + 1 wraps to 0, so the whole
    // path is the name.
    const std::string name = path_.substr(path_.find_last_of("\\/") + 1);
    // copies_ grows with each load, so a new copy never reuses the path of one that may still be
    // loaded.
    loaded->copy = Utf8(folder) + "gauge-host-show-" + std::to_string(GetCurrentProcessId()) + "-" +
                   std::to_string(++copies_) + "-" + name;
    if (!CopyFileW(Utf16(path_).c_str(), Utf16(loaded->copy).c_str(), FALSE)) {
        *error = path_ + ": cannot read it: " + SystemMessage(GetLastError());
        loaded->copy.clear();
        return false;
    }
    if (LoadGaugeModule(loaded->copy.c_str(), gauge_name_.empty() ? nullptr : gauge_name_.c_str(),
                        PanelServiceTable(), &loaded->module, error))
        return true;
    // The loader names the file it loaded; the person knows it by its own name.
    if (error->compare(0, loaded->copy.size(), loaded->copy) == 0)
        error->replace(0, loaded->copy.size(), path_);
    Free(loaded);
    return false;
}

void LiveGauge::Free(Loaded* loaded)
{
    // The host goes first, then the module it was made from, then the copy; Windows refuses to
    // delete the file of a DLL still loaded.
    loaded->host.reset();
    UnloadGaugeModule(&loaded->module);
    if (!loaded->copy.empty())
        DeleteFileW(Utf16(loaded->copy).c_str());
    loaded->copy.clear();
}

LiveGauge::Change LiveGauge::Poll(std::string* message)
{
    if (stalled_)
        return Change::None;
    const FileStamp now = StampOf(path_);
    // Trace: tried_ is 10 bytes; a poll sees 20 and settling_ becomes 20; the next poll sees 20
    // again, equal to settling_, so the reload runs.
    if (now == tried_) {
        settling_ = now;
        return Change::None;
    }
    if (!(now == settling_)) {
        settling_ = now;
        return Change::None;
    }
    // Set before the reload, so a file that fails to load is not tried again until it changes once
    // more.
    tried_ = now;
    return Reload(message);
}

LiveGauge::Change LiveGauge::Reload(std::string* message)
{
    Loaded next;
    if (!Load(&next, message))
        return Change::Failed;
    PanelHost& old = *running_.host;
    next.host = std::make_unique<PanelHost>(next.module.Selected(), LoadBitmapResource, old.view);
    // The simulator's variables outlive a gauge's reload.
    next.host->variables = old.variables;
    // One gauge is placed at a time: the old one is killed before the new
    // one starts, and placed again if the new one cannot start.
    old.Stop();
    if (!StartGauge(next.host.get(), next.module.library, path_, message)) {
        Free(&next);
        // If the old gauge cannot restart, that error is dropped; the message reports the new
        // module's failure.
        std::string ignored;
        old.Start(running_.module.library, &ignored);
        return Change::Failed;
    }
    // The old copy is freed only after the new gauge has started.
    Free(&running_);
    running_ = std::move(next);
    return Change::Reloaded;
}

bool LiveGauge::CheckStalled()
{
    // Latched: once set it stays, and stall_line_ keeps the gate's line from the first time.
    if (!stalled_ && gate_->hung()) {
        stalled_ = true;
        stall_line_ = gate_->hang_line();
    }
    return stalled_;
}

void LiveGauge::Close()
{
    // A stalled module is left as it is: the gate calls nothing more of it,
    // and freeing it would run its unload entry.
    if (CheckStalled())
        return;
    if (running_.host)
        running_.host->Stop();
    Free(&running_);
}
