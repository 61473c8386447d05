// call_gate.h: every call from gauge-host into a module, made as a real
// host makes it, and watched.
//
// Usage:
//   CallGate gate("ZARO.gau", 53, 5);  // FPU precision in bits, timeout in s (0: none)
//   ... the placed gauge's CallModule calls, and the loader's CallThrough
//   calls, now pass through the gate (CurrentModuleGate()) ...
//
// Each call sets the x87 precision control before the module runs and
// restores it after (the host's own code, in a service the module calls,
// runs at the host's precision), and runs on a stack of the module's own
// (module_stack.h), entered with the stack pointer at 4 mod 16. After each
// call the host has its x87 control word, MXCSR and direction flag back and
// no x87 exception pending; a module that left any of them changed is
// warned of once for each kind, and the run goes on. What the module
// breaks ends the run through early_end.h, naming the call:
//   - a fault nothing handles (exception code, address, module);
//   - a read or write past the end of a buffer the host gave it, which
//     faults at once on the guard page after it (common/guarded_buffer.h):
//     "MODULE: the string callback wrote past the end of its text buffer
//     (256 bytes) at ADDR in MODULE";
//   - a stack overflow -- endless recursion;
//   - a return with the stack pointer moved or a register the caller keeps
//     changed (a callback with the wrong calling convention);
//   - a call that has not returned after the timeout: "MODULE: the update
//     routine did not return within 5 s";
//   - a call of the process's ends (module_exits.h): "MODULE: the update
//     routine called ExitProcess(0)". Callbacks the module's routines
//     reach through a service are watched as closely as the routines.
// With AbandonOnHang() (the live window), a stuck call is made to return 0
// instead, and the gate calls nothing more.
//
// Calls come from one thread, the one that made the gate. A watchdog can
// stop a module, not contain it: the module runs in the host's process
// with the host's rights.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <atomic>
#include <set>
#include <string>

#include "gauge_host/placed_gauge/module_calls.h"
#include "gauge_host/loader/module_stack.h"

// What the call thunk (aligned_call.S) leaves of one call.
struct ThunkRecord {
    uintptr_t frame;             // the thunk's frame, while the call is under way
    int32_t stack_moved;         // bytes the stack pointer ended above where it belongs
    uint32_t registers_changed;  // 1 ebx, 2 esi, 4 edi, 8 ebp
    uint32_t entry_mxcsr, left_mxcsr;
    uint16_t entry_control, left_control;  // x87 control words
    uint16_t left_status;                  // the x87 status word
    uint16_t left_flags;                   // the flags register's low half
};

class CallGate : public ModuleGate {
public:
    // Installs itself as the module gate for its lifetime.
    CallGate(std::string module, int fpu_bits, int timeout_s);
    ~CallGate() override;
    CallGate(const CallGate&) = delete;
    CallGate& operator=(const CallGate&) = delete;

    // A hang abandons the stuck call instead of ending the run, when it
    // can (not inside the Windows loader), and leaves the line in
    // hang_line().
    void AbandonOnHang() { abandon_ = true; }
    bool hung() const { return hung_; }
    const std::string& hang_line() const { return hang_line_; }

    uintptr_t CallWord(const char* name, const void* function, const uintptr_t* words, int count) override;
    double CallDouble(const char* name, const void* function, const uintptr_t* words, int count) override;
    void CallThrough(const char* name, const std::string& module, void (*code)(void*), void* context) override;
    uint32_t EnterHost() override;
    void LeaveHost(uint32_t saved) override;
    [[noreturn]] void End(const std::string& line) override;

    // The gate in use, or null.
    static CallGate* Active();
    // "MODULE: the update routine" when the calling thread is inside a
    // call into the module (not in a service it called); "" otherwise.
    std::string CallUnderWay() const;

private:
    // Who makes the call: the thunk, for a word or a double, or code
    // called through.
    enum class Made { Word, Double, Through };
    // Runs call(&record) as the module call name, of function (null for
    // code called through), on the module's stack, then checks what the
    // thunk recorded of a call of count words.
    template <class F>
    void Make(const char* name, const void* function, Made made, int count, F call);
    void CheckReturn(const char* name, const void* function, int count, const ThunkRecord& record);
    // Warns, once for each module and kind, of the state a call left.
    void CheckStateLeft(const char* name, const void* function, const ThunkRecord& record);
    // Who a call's line names: the module holding function, or the one
    // code called through is for, else the module or panel the gate was
    // made for.
    std::string Caller(const void* function) const;
    // "MODULE: the update routine": the innermost call under way.
    std::string CallUnderWayName() const;
    static DWORD WINAPI WatchThread(void* gate);
    void Watch();
    void Hang();

    std::string module_;
    std::set<std::string> warned_;  // module and kind
    uint16_t module_control_, host_control_;  // x87 control words
    DWORD timeout_ms_;
    ModuleStack stack_;
    bool abandon_ = false;
    std::atomic<bool> hung_{false};
    std::string hang_line_;

    // The call under way, innermost, and how deep the host's own code is
    // inside it (services the module called). Written by the calling
    // thread, read by the watchdog with that thread suspended.
    const char* current_ = nullptr;
    const void* current_function_ = nullptr;  // null for code called through
    const std::string* through_module_ = nullptr;  // the module code called through is for
    std::atomic<int> depth_{0}, host_depth_{0};
    std::atomic<DWORD> started_{0};  // tick count at the outermost call
    ThunkRecord* outer_ = nullptr;   // the outermost call's, when the thunk makes it
    bool outer_double_ = false;
    HANDLE caller_ = nullptr, stop_ = nullptr, watchdog_ = nullptr;
    DWORD caller_id_ = 0;
};
