/*
 * Keeps a gauge module from ending the host's process: each way it can reach an exit is turned
 * into an early end of the run that names the module. RedirectModuleExits rewrites the slots of a
 * loaded module's import table so its imported ExitProcess, TerminateProcess, exit, _exit, _Exit
 * and abort land on handlers here. CatchingLoadEntryExits writes a five-byte jump over kernel32's
 * ExitProcess and TerminateProcess for its lifetime, catching exits made while a load is under
 * way, before the imports are redirected. Every caught exit of this process goes through
 * EndForModule, which never returns.
 */
#include "gauge_host/loader/module_exits.h"

#include <string.h>

#include <string>

#include "common/exit_status.h"
#include "common/text_format.h"
#include "gauge_host/loader/call_gate.h"
#include "gauge_host/loader/early_end.h"
#include "gauge_host/loader/module_threads.h"

namespace {

// Ends the run for a module that called what ("ExitProcess(0)"): named by
// the call under way on the run's thread, or as the module's thread.
[[noreturn]] void EndForModule(const std::string& what)
{
    // Empty when there is no gate or the thread is in the host's own code inside a service; then
    // the thread is named as one a module started, and failing that just "a module".
    CallGate* gate = CallGate::Active();
    std::string who = gate ? gate->CallUnderWay() : "";
    if (who.empty())
        who = ModuleThreadName(GetCurrentThread());
    EndRun((who.empty() ? "a module" : who) + " called " + what, ExitBadInput);
}

bool OwnProcess(HANDLE process)
{
    // Compared both ways because a caller may pass the pseudo handle or a real handle to this
    // process.
    return process == GetCurrentProcess() || GetProcessId(process) == GetCurrentProcessId();
}

using ExitProcessFunction = VOID(WINAPI*)(UINT);
using TerminateProcessFunction = BOOL(WINAPI*)(HANDLE, UINT);

// The process's two final ends, where kernel32 leads (forwarded or not).
ExitProcessFunction RealExitProcess()
{
    // Looked up on each call; while the load patch is in place, calling this address runs the
    // jump, not the real function.
    return reinterpret_cast<ExitProcessFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "ExitProcess")));
}
TerminateProcessFunction RealTerminateProcess()
{
    return reinterpret_cast<TerminateProcessFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "TerminateProcess")));
}

// ---- The module's imports, pointed at these.

[[noreturn]] VOID WINAPI ModuleExitProcess(UINT code) { EndForModule(Format("ExitProcess(%u)", code)); }

// Only an end of this process is caught; ending another process is passed on.
BOOL WINAPI ModuleTerminateProcess(HANDLE process, UINT code)
{
    if (!OwnProcess(process))
        return RealTerminateProcess()(process, code);
    EndForModule(Format("TerminateProcess on its own process (exit code %u)", code));
}

[[noreturn]] void ModuleExit(int code) { EndForModule(Format("exit(%d)", code)); }
[[noreturn]] void ModuleUnderscoreExit(int code) { EndForModule(Format("_exit(%d)", code)); }
[[noreturn]] void ModuleUnderscoreCapitalExit(int code) { EndForModule(Format("_Exit(%d)", code)); }
[[noreturn]] void ModuleAbort() { EndForModule("abort()"); }

struct Redirect {
    const char* name;
    const void* handler;
};
// Matched by exact import name in HandlerFor; any other import keeps its slot.
const Redirect Redirects[] = {
    {"ExitProcess", reinterpret_cast<const void*>(ModuleExitProcess)},
    {"TerminateProcess", reinterpret_cast<const void*>(ModuleTerminateProcess)},
    {"exit", reinterpret_cast<const void*>(ModuleExit)},
    {"_exit", reinterpret_cast<const void*>(ModuleUnderscoreExit)},
    {"_Exit", reinterpret_cast<const void*>(ModuleUnderscoreCapitalExit)},
    {"abort", reinterpret_cast<const void*>(ModuleAbort)},
};

const void* HandlerFor(const char* name)
{
    for (const Redirect& redirect : Redirects)
        if (strcmp(redirect.name, name) == 0)
            return redirect.handler;
    return nullptr;
}

// Import slots may sit in read-only pages once loaded, so protection is lifted for one word and
// restored; if that fails the slot stays unchanged.
void WriteSlot(uintptr_t* slot, uintptr_t value)
{
    DWORD old;
    if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) {
        *slot = value;
        VirtualProtect(slot, sizeof *slot, old, &old);
    }
}

// ---- The jumps at the process's ends while a load is under way.

constexpr size_t JumpBytes = 5;  // jmp rel32
// Holds the bytes the jump overwrote so Unpatch can put them back; a null target means nothing is
// patched.
struct HotPatch {
    uint8_t* target = nullptr;
    uint8_t original[JumpBytes];
};
HotPatch ExitProcessPatch, TerminateProcessPatch;

// The instruction cache is flushed so the processor does not run the bytes it held before.
void WriteCode(uint8_t* target, const uint8_t* bytes)
{
    DWORD old;
    if (!VirtualProtect(target, JumpBytes, PAGE_EXECUTE_READWRITE, &old))
        return;
    memcpy(target, bytes, JumpBytes);
    VirtualProtect(target, JumpBytes, old, &old);
    FlushInstructionCache(GetCurrentProcess(), target, JumpBytes);
}

void Patch(HotPatch* patch, const void* function, const void* handler)
{
    patch->target = static_cast<uint8_t*>(const_cast<void*>(function));
    memcpy(patch->original, patch->target, JumpBytes);
    uint8_t jump[JumpBytes] = {0xE9};
    // rel32 counts from the end of the jump: for target 0x1000 and handler 0x3000, offset = 0x3000
    // - 0x1005 = 0x1FFB.
    const int32_t offset = int32_t(uintptr_t(handler) - (uintptr_t(patch->target) + JumpBytes));
    memcpy(jump + 1, &offset, sizeof offset);
    WriteCode(patch->target, jump);
}

void Unpatch(HotPatch* patch)
{
    if (patch->target)
        WriteCode(patch->target, patch->original);
    // Clearing target makes a second Unpatch do nothing, so UnpatchAll can follow an earlier
    // unpatch.
    patch->target = nullptr;
}

void UnpatchAll()
{
    Unpatch(&ExitProcessPatch);
    Unpatch(&TerminateProcessPatch);
}

VOID WINAPI LoadEntryExitProcess(UINT code)
{
    // An end under way is the host's own: PrintEnd's TerminateProcess lands here while patched, so
    // the jumps come out and the real call runs.
    if (EndUnderWay()) {
        UnpatchAll();
        RealExitProcess()(code);
    }
    EndForModule(Format("ExitProcess(%u)", code));
}

BOOL WINAPI LoadEntryTerminateProcess(HANDLE process, UINT code)
{
    if (EndUnderWay()) {
        UnpatchAll();
        return RealTerminateProcess()(process, code);
    }
    if (OwnProcess(process))
        EndForModule(Format("TerminateProcess on its own process (exit code %u)", code));
    // Another process: the jump out for this one call.
    Unpatch(&TerminateProcessPatch);
    // Unpatched for this call so it runs the real function rather than jumping back here, then
    // patched again.
    const TerminateProcessFunction terminate = RealTerminateProcess();
    const BOOL done = terminate(process, code);
    Patch(&TerminateProcessPatch, reinterpret_cast<const void*>(terminate),
          reinterpret_cast<const void*>(LoadEntryTerminateProcess));
    return done;
}

}  // namespace

void RedirectModuleExits(HMODULE library)
{
    auto* base = reinterpret_cast<uint8_t*>(library);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return;
    // The import descriptors end with one whose Name is zero.
    for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name;
         ++dll) {
        // Without the names' table, the bound slots are all there is: no names to match.
        if (!dll->OriginalFirstThunk)
            continue;
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<uintptr_t*>(base + dll->FirstThunk);
        // Names and slots advance together: the nth name is bound in the nth slot; imports by
        // ordinal have no name and are skipped.
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL32(names->u1.Ordinal))
                continue;
            const auto* named = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (const void* handler = HandlerFor(reinterpret_cast<const char*>(named->Name)))
                WriteSlot(slots, uintptr_t(handler));
        }
    }
}

// The jumps cover the whole process, the host's own calls included, until the destructor restores
// the bytes.
CatchingLoadEntryExits::CatchingLoadEntryExits()
{
    Patch(&ExitProcessPatch, reinterpret_cast<const void*>(RealExitProcess()),
          reinterpret_cast<const void*>(LoadEntryExitProcess));
    Patch(&TerminateProcessPatch, reinterpret_cast<const void*>(RealTerminateProcess()),
          reinterpret_cast<const void*>(LoadEntryTerminateProcess));
}

CatchingLoadEntryExits::~CatchingLoadEntryExits() { UnpatchAll(); }
