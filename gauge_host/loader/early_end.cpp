#include "gauge_host/loader/early_end.h"

#include <stdio.h>
#include <wchar.h>

#include <cxxabi.h>
#include <string.h>

#include <atomic>
#include <exception>
#include <new>
#include <typeinfo>

#include "common/text_format.h"
#include "common/utf16.h"
#include "common/exit_status.h"
#include "gauge_host/loader/loaded_modules.h"
#include "gauge_host/loader/module_stack.h"
#include "gauge_host/loader/module_threads.h"

namespace {

std::atomic<const EarlyEndWriter*> Writer{nullptr};
std::atomic<bool> Interrupted{false};
HANDLE RunThread = nullptr;
DWORD RunThreadId = 0;
// The end under way: the thread making it (0 before), its line and status.
std::atomic<DWORD> EndingThread{0};
std::string EndingLine;
int EndingStatus;

// Long enough for a run to reach its next call into the module, short
// enough that Ctrl+C feels answered.
constexpr DWORD InterruptGraceMs = 1000;
// Far longer than writing the events takes: an end still under way then
// is stuck.
constexpr DWORD StuckEndMs = 10000;
const char* const InterruptedLine = "interrupted";
const char* const OutOfMemoryLine = "out of memory";
// What _CxxThrowException raises: a C++ exception as Visual C++ throws it.
constexpr DWORD CxxExceptionCode = 0xE06D7363;

struct FaultName {
    DWORD code;
    const char* name;
};
constexpr FaultName FaultNames[] = {
    {EXCEPTION_ACCESS_VIOLATION, "access violation"},
    {EXCEPTION_BREAKPOINT, "breakpoint"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "illegal instruction"},
    {EXCEPTION_PRIV_INSTRUCTION, "privileged instruction"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "integer division by zero"},
    {EXCEPTION_INT_OVERFLOW, "integer overflow"},
    {EXCEPTION_STACK_OVERFLOW, "stack overflow"},
    {EXCEPTION_IN_PAGE_ERROR, "page not readable"},
    {EXCEPTION_DATATYPE_MISALIGNMENT, "misaligned data"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, "array bounds exceeded"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, "floating-point division by zero"},
    {EXCEPTION_FLT_INVALID_OPERATION, "invalid floating-point operation"},
    {EXCEPTION_FLT_OVERFLOW, "floating-point overflow"},
    {EXCEPTION_FLT_STACK_CHECK, "x87 stack fault"},
};

// The file name of the module holding address, a gauge module's even
// after it was unloaded, or "no loaded module".
std::string ModuleAt(const void* address)
{
    HMODULE module;
    wchar_t path[MAX_PATH];
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<const wchar_t*>(address), &module)) {
        const LoadedModuleNote* gone = ModuleNoteAt(uintptr_t(address));
        if (!gone)
            return "no loaded module";
        const char* name = strrchr(gone->path, '/');
        const char* back = strrchr(gone->path, '\\');
        name = back > name ? back : name;
        return std::string(name ? name + 1 : gone->path) + " (unloaded)";
    }
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return "no loaded module";
    const wchar_t* name = wcsrchr(path, L'\\');
    return Utf8(name ? name + 1 : path);
}

// By hand, not through Refuse (common/messages.h): this runs in the fault
// filter too, on a heap the module may have broken, and again if writing
// the events faults; one fprintf of the line as it is, nothing more.
void PrintEnd(const std::string& written)
{
    fflush(stdout);
    fprintf(stderr, "gauge-host: %s: the run stops%s\n", EndingLine.c_str(), written.c_str());
    fflush(stderr);
    // Not ExitProcess: that would run the module's unload entry, in a
    // module that has just gone wrong.
    TerminateProcess(GetCurrentProcess(), UINT(EndingStatus));
}

LONG WINAPI EndOnFault(EXCEPTION_POINTERS* fault)
{
    if (EndingThread == GetCurrentThreadId())
        PrintEnd("; writing what there was faulted too");  // the module left the host's data broken
    ModuleStack::LeaveOnFault(*fault->ExceptionRecord);
    const std::string thread = GetCurrentThreadId() == RunThreadId ? "" : ModuleThreadName(GetCurrentThread());
    EndRun((thread.empty() ? "" : thread + " raised ") + DescribeFault(*fault->ExceptionRecord), ExitBadInput);
}

DWORD WINAPI EndInterrupted(void*) { return EndEarly(InterruptedLine, ExitInterrupted); }

// On a thread of its own: the run gets its grace to end itself at its next
// call into the module, then is stopped where it is. Stopped there, it may
// hold a lock the writer needs: the end gets a while of its own, then the
// process ends regardless, saying so without the C library's locks.
BOOL WINAPI EndOnInterrupt(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    if (Interrupted.exchange(true))
        return TRUE;  // already ending
    Sleep(InterruptGraceMs);
    SuspendThread(RunThread);
    HANDLE end = CreateThread(nullptr, 0, EndInterrupted, nullptr, 0, nullptr);
    if (end && WaitForSingleObject(end, StuckEndMs) == WAIT_OBJECT_0) {
        ResumeThread(RunThread);  // another end is under way
        return TRUE;
    }
    // Written to the handle, not through Refuse: the run is stopped where it
    // is and may hold the C library's or the heap's locks.
    static const char Stuck[] = "gauge-host: interrupted: the run stops; the events so far could not be written\n";
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), Stuck, sizeof Stuck - 1, &written, nullptr);
    TerminateProcess(GetCurrentProcess(), ExitInterrupted);
    return TRUE;
}

// A C++ exception: this host, built without them, catches none, so it is
// the C++ library's own -- out of memory (bad_alloc), a size past what a
// container holds (length_error, out of memory in all but name), or another
// of its errors. Called before anything is unwound: the run's writer is
// still there.
[[noreturn]] void EndOnUncaughtException()
{
    const std::type_info* thrown = abi::__cxa_current_exception_type();
    const char* name = thrown ? thrown->name() : "";
    const bool out_of_memory = strcmp(name, "St9bad_alloc") == 0 || strcmp(name, "St12length_error") == 0;
    EndRun(out_of_memory ? OutOfMemoryLine : std::string("the C++ library failed: ") + name, ExitBadInput);
}

// operator new out of memory, before it gives up: the end its bad_alloc
// would make. Out of memory again while the end writes what there is, the
// line goes out alone.
void EndOutOfMemory()
{
    if (EndingThread == GetCurrentThreadId())
        PrintEnd("; writing what there was ran out of memory too");
    EndRun(OutOfMemoryLine, ExitBadInput);
}

}  // namespace

EarlyEndWriter::EarlyEndWriter(std::function<std::string(const std::string& why)> write) : write_(std::move(write))
{
    Writer = this;
}

EarlyEndWriter::~EarlyEndWriter()
{
    Writer = nullptr;
}

bool EndEarly(const std::string& line, int status)
{
    DWORD none = 0;
    if (!EndingThread.compare_exchange_strong(none, GetCurrentThreadId()))
        return false;
    // The run's data as it stands: its thread stopped (a second time, when
    // the caller already stopped it, does no harm: nothing resumes it now).
    if (GetCurrentThreadId() != RunThreadId)
        SuspendThread(RunThread);
    EndingLine = line;
    EndingStatus = status;
    const EarlyEndWriter* writer = Writer;
    const std::string written = writer ? writer->Write(line) : "";
    PrintEnd(written.empty() ? "" : "; " + written);
    return true;
}

void EndRun(const std::string& line, int status)
{
    EndEarly(line, status);
    for (;;)
        Sleep(INFINITE);  // another thread is ending the run
}

bool EndUnderWay() { return EndingThread != 0; }

void EndRunIfInterrupted()
{
    if (Interrupted)
        EndRun(InterruptedLine, ExitInterrupted);
}

std::string DescribeFault(const EXCEPTION_RECORD& fault)
{
    // Raised by the C++ runtime for the module: where it was raised says nothing.
    if (fault.ExceptionCode == CxxExceptionCode)
        return Format("a C++ exception (0x%08lX, as Visual C++ throws it) that nothing caught", fault.ExceptionCode);
    const char* name = "unknown exception";
    for (const FaultName& f : FaultNames)
        if (f.code == fault.ExceptionCode)
            name = f.name;
    return Format("exception 0x%08lX (%s) ", fault.ExceptionCode, name) + FaultPlace(fault);
}

std::string FaultPlace(const EXCEPTION_RECORD& fault)
{
    return Format("at 0x%08lX in %s", (unsigned long)(uintptr_t)fault.ExceptionAddress,
                  ModuleAt(fault.ExceptionAddress).c_str());
}

void EndRunsEarlyOnFaultsAndInterrupts()
{
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &RunThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    RunThreadId = GetCurrentThreadId();
    SetUnhandledExceptionFilter(EndOnFault);
    std::set_terminate(EndOnUncaughtException);
    std::set_new_handler(EndOutOfMemory);
    SetConsoleCtrlHandler(EndOnInterrupt, TRUE);
}
