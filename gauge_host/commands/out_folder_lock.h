// out_folder_lock.h: one run at a time in an output folder. Two runs
// writing one events.csv would leave only the last writer's events, each
// believing it had written its own.
//
// Usage:
//   OutFolderLock lock;
//   if (!lock.Take("out/demo", &error)) return Refuse(error);  // made if need be
//
// The lock is a byte range of DIR/gauge-host.lock held exclusively while
// the lock lives; the system lets it go when the process ends, however it
// ends (a crash, a kill), so a run that died never blocks the next. The
// file is opened to be deleted on close, so the folder keeps only the
// run's outputs: the system removes it once the last handle to it closes,
// so a run that opened it meanwhile still locks the one file of the name.
#pragma once

#include <windows.h>

#include <string>

class OutFolderLock {
public:
    OutFolderLock() = default;
    ~OutFolderLock();
    OutFolderLock(const OutFolderLock&) = delete;
    OutFolderLock& operator=(const OutFolderLock&) = delete;

    // False, with the error line, when the folder cannot be made or
    // another run holds it.
    bool Take(const std::string& folder, std::string* error);

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};
