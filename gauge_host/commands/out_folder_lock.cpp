#include "gauge_host/commands/out_folder_lock.h"

#include "common/file_bytes.h"
#include "common/paths.h"
#include "common/utf16.h"
#include "common/windows_error.h"

namespace {

const char* const LockName = "gauge-host.lock";

}  // namespace

OutFolderLock::~OutFolderLock()
{
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
}

bool OutFolderLock::Take(const std::string& folder, std::string* error)
{
    if (!MakeFolder(folder, error))
        return false;
    const std::string path = PathIn(folder.empty() ? "." : folder, LockName);
    // Shared, so that the next run can open it to find it locked (a file
    // to be deleted on close opens only shared for deletion).
    file_ = CreateFileW(Utf16(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) {
        *error = "cannot write " + path + ": " + WindowsErrorText(GetLastError());
        return false;
    }
    OVERLAPPED at = {};
    if (LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return true;
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    *error = folder + ": another gauge-host run is writing there; give this one another --out";
    return false;
}
