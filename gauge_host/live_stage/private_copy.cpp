/*
 * Copies a module file to a uniquely named file in the temporary folder and loads the module from
 * that copy, so only the copy is held by the loaded DLL. LoadCopiedModule makes a CopiedModule
 * that owns both the PrivateCopy and the module loaded from its path, and exposes the loaded
 * module's tables as its own. A loader error names the copy, so NameOriginal rewrites it to name
 * the original. Destroying the wrapper releases the module first and then deletes the copy.
 */
#include "gauge_host/live_stage/private_copy.h"

#include <windows.h>

#include <vector>

#include "common/file_bytes.h"
#include "common/paths.h"
#include "common/utf16.h"
#include "common/windows_error.h"
#include "gauge_host/loader/windows_panel.h"

namespace {

// Every copy this process makes has a name of its own.
int CopiesMade = 0;

// Declared in this order, the module is unloaded before its copy goes.
struct CopiedModule : GaugeModule {
    PrivateCopy copy;
    std::unique_ptr<GaugeModule> loaded;
};

}  // namespace

PrivateCopy::~PrivateCopy()
{
    if (!path_.empty())
        DeleteFileW(Utf16(path_).c_str());
}

bool PrivateCopy::Make(const std::string& original, std::string* error)
{
    original_ = original;
    std::vector<uint8_t> nothing;
    std::string why;
    // Reading zero bytes only tests that the original opens, so a path that cannot be read is
    // reported under its own name before any copy exists.
    if (!ReadFileHead(original, 0, &nothing, &why)) {
        *error = original + ": cannot open: " + why;
        return false;
    }
    wchar_t folder[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, folder)) {
        *error = "no folder for temporary files";
        return false;
    }
    const std::string name = Utf8Of(PathFromUtf8(original).filename());
    // The process id and a running count keep names apart: the third copy of ZARO.gau made by
    // process 412 is gauge-host-show-412-3-ZARO.gau, with the original's file name kept at the
    // end.
    const std::string path = Utf8(folder) + "gauge-host-show-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++CopiesMade) + "-" + name;
    // FALSE lets the copy replace any file already at that path.
    if (!CopyFileW(Utf16(original).c_str(), Utf16(path).c_str(), FALSE)) {
        *error = original + ": cannot read it: " + WindowsErrorText(GetLastError());
        return false;
    }
    // path_ is set only once the copy exists, so after a failed Make the destructor has nothing to
    // delete.
    path_ = path;
    return true;
}

void PrivateCopy::NameOriginal(std::string* message) const
{
    // Only a message that starts with the copy's path is changed, and only that prefix is swapped
    // for the original.
    if (!path_.empty() && message->compare(0, path_.size(), path_) == 0)
        message->replace(0, path_.size(), original_);
}

std::unique_ptr<GaugeModule> LoadCopiedModule(const std::string& path, std::string* error)
{
    auto module = std::make_unique<CopiedModule>();
    if (!module->copy.Make(path, error))
        return nullptr;
    module->loaded = LoadWindowsGaugeModule(module->copy.path(), error);
    if (!module->loaded) {
        module->copy.NameOriginal(error);
        return nullptr;
    }
    // The wrapper takes the loaded module's records, bitmaps and resource, so callers use it as a
    // plain GaugeModule.
    module->records = module->loaded->records;
    module->bitmaps = module->loaded->bitmaps;
    module->resource = module->loaded->resource;
    return module;
}
