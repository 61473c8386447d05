// module_exits.h: a module cannot end the process unseen. A module that
// calls ExitProcess, TerminateProcess on its own process, the C library's
// exit, _exit, _Exit or abort ends the run like a fault (early_end.h): the
// events so far, one line naming the module, the call it was in and what
// it did ("MODULE: the update routine called ExitProcess(0)"), exit 2.
//
// Usage:
//   { CatchingLoadEntryExits catching; LoadLibraryExW(...); }  // the load entry
//   RedirectModuleExits(library);  // then everything after it
//
// Two ways, as the module's code runs at two times:
//   - Once loaded, the module's own imports of those functions, by name
//     from whatever DLL (kernel32, kernelbase, msvcrt, ucrtbase,
//     api-ms-win-crt-*), are pointed at the host's handlers: its import
//     address table written over. Nothing outside the module changes, so
//     the host's own ends and every other DLL's are untouched, and each
//     handler knows which function the module called.
//   - The load entry (DllMain) runs inside LoadLibrary, after its imports
//     are bound and before the host can write over them. While a load is
//     under way, and only then, the process's two final ends, ExitProcess
//     and TerminateProcess, start with a jump to the host's handlers (every
//     C library's exit reaches one of them). An end of the host's own
//     under way then (early_end.h) passes through: the jumps are taken out
//     first. The load is short, and the host runs none of its own ends in it.
// A module's thread that calls one of them ends the run too, named as the
// module's thread (module_threads.h).
#pragma once

#include <windows.h>

// Points the module's imports of the process's ends at the host's handlers.
void RedirectModuleExits(HMODULE library);

// While it lives, ExitProcess and TerminateProcess on this process end the
// run as the module's, unless an end of the host's is under way.
class CatchingLoadEntryExits {
public:
    CatchingLoadEntryExits();
    ~CatchingLoadEntryExits();
    CatchingLoadEntryExits(const CatchingLoadEntryExits&) = delete;
    CatchingLoadEntryExits& operator=(const CatchingLoadEntryExits&) = delete;
};
