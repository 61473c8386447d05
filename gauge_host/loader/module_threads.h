// module_threads.h: the threads a module started, known by their start
// address, which lies in the module's image (loaded_modules.h, kept after
// the module is unloaded).
//
// Usage:
//   ModuleThreadName(GetCurrentThread());  // "bad_modules/x.gau: a thread it started at 0x6B0012A0", or ""
//   const unsigned before = ThreadsStartedSoFar();  // before it is loaded
//   StopModuleThreads("bad_modules/x.gau", base, end, before);  // before it is unloaded
//
// A thread still running when its module is unloaded would run on in code
// that is gone, and fault there at any time, or end the process: it is
// suspended, with a warning naming the module, and stays so until the
// process ends.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>

// The module a thread started in and where, or "" for a thread no module
// started.
std::string ModuleThreadName(HANDLE thread);

// How many threads the process has started so far.
unsigned ThreadsStartedSoFar();

// Suspends every other thread of the process still running that started in
// [base, end), warning for each: "PATH: a thread it started at 0x6B0012A0
// was still running when it was unloaded: the host stopped it". Looks only
// when a thread started after started_before was counted.
void StopModuleThreads(const std::string& path, uintptr_t base, uintptr_t end, unsigned started_before);
