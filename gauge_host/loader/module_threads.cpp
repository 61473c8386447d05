#include "gauge_host/loader/module_threads.h"

#include <tlhelp32.h>

#include <atomic>

#include "common/messages.h"
#include "common/text_format.h"
#include "gauge_host/loader/loaded_modules.h"

namespace {

// Long enough for a thread told to finish to have finished.
constexpr DWORD FinishingMs = 200;

// Every thread the process starts, counted as it starts (a TLS callback of
// the program's, which Windows calls on each thread's start): a look at all
// the process's threads takes milliseconds, and is only needed when one
// started.
std::atomic<unsigned> ThreadsStarted{0};
void NTAPI CountThread(void*, DWORD reason, void*)
{
    if (reason == DLL_THREAD_ATTACH)
        ++ThreadsStarted;
}
extern "C" __attribute__((section(".CRT$XLM"), used)) const PIMAGE_TLS_CALLBACK CountThreads = CountThread;

// The address a thread started at: ntdll's, as kernel32 offers none.
uintptr_t StartAddress(HANDLE thread)
{
    using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    constexpr int ThreadQuerySetWin32StartAddress = 9;
    static const auto query = reinterpret_cast<QueryThread>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
    uintptr_t start = 0;
    if (!query || query(thread, ThreadQuerySetWin32StartAddress, &start, sizeof start, nullptr) < 0)
        return 0;
    return start;
}

std::string ThreadName(const char* path, uintptr_t start)
{
    return std::string(path) + Format(": a thread it started at 0x%08lX", (unsigned long)start);
}

}  // namespace

std::string ModuleThreadName(HANDLE thread)
{
    const uintptr_t start = StartAddress(thread);
    const LoadedModuleNote* module = start ? ModuleNoteAt(start) : nullptr;
    return module ? ThreadName(module->path, start) : "";
}

unsigned ThreadsStartedSoFar() { return ThreadsStarted; }

void StopModuleThreads(const std::string& path, uintptr_t base, uintptr_t end, unsigned started_before)
{
    if (ThreadsStarted == started_before)
        return;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId())
            continue;
        HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION | THREAD_SUSPEND_RESUME | SYNCHRONIZE, FALSE,
                                   entry.th32ThreadID);
        if (!thread)
            continue;
        const uintptr_t start = StartAddress(thread);
        // A thread the module's deinit told to finish may be finishing, and
        // hold the loader's lock as it does: suspended there, it would
        // stop the unload for good.
        if (start >= base && start < end && WaitForSingleObject(thread, FinishingMs) == WAIT_TIMEOUT &&
            SuspendThread(thread) != DWORD(-1))
            Warn(ThreadName(path.c_str(), start) + " was still running when it was unloaded: the host stopped it");
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
}
