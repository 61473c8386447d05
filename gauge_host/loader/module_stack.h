// module_stack.h: calls into the module on a stack of their own, so the
// host's stack stays whole whatever the module does to its own. Endless
// recursion overflows the module's stack; that fault, like any other that
// nothing handles there, goes back to the host's stack, where the run can
// still end in order.
//
// Usage:
//   ModuleStack stack(1 << 20);  // bytes reserved
//   if (!stack.Run(code, context)) ...stack.fault() says what ended it...
//
// A fiber of the thread that made it, the only thread to use it (a thread
// that is a fiber already runs the calls on its own stack). After a fault
// the stack is spent: the run ends.
#pragma once

#include <windows.h>

#include <stddef.h>

class ModuleStack {
public:
    explicit ModuleStack(size_t reserve_bytes);
    ~ModuleStack();
    ModuleStack(const ModuleStack&) = delete;
    ModuleStack& operator=(const ModuleStack&) = delete;

    // Runs code(context) on the module's stack: false when a fault ended
    // it (and on a spent stack).
    bool Run(void (*code)(void*), void* context);
    const EXCEPTION_RECORD& fault() const { return fault_; }

    // In the fault filter: when the fault is on the calling thread's
    // module stack, goes back to the host's stack, where Run returns
    // false; else returns.
    static void LeaveOnFault(const EXCEPTION_RECORD& fault);

private:
    static void WINAPI Main(void* stack);

    void* host_ = nullptr;
    void* fiber_ = nullptr;
    bool inside_ = false, spent_ = false;
    void (*code_)(void*) = nullptr;
    void* context_ = nullptr;
    EXCEPTION_RECORD fault_{};
};
