#include "gauge_host/loader/module_stack.h"

namespace {
thread_local ModuleStack* ThreadStack = nullptr;
}

ModuleStack::ModuleStack(size_t reserve_bytes)
{
    host_ = ConvertThreadToFiber(nullptr);
    // No FIBER_FLAG_FLOAT_SWITCH: the x87 control word the caller set for
    // the module carries over.
    if (host_)
        fiber_ = CreateFiberEx(0, reserve_bytes, 0, Main, this);
    ThreadStack = this;
}

ModuleStack::~ModuleStack()
{
    ThreadStack = nullptr;
    if (fiber_)
        DeleteFiber(fiber_);
    if (host_)
        ConvertFiberToThread();
}

void WINAPI ModuleStack::Main(void* stack)
{
    auto* self = static_cast<ModuleStack*>(stack);
    for (;;) {
        self->code_(self->context_);
        SwitchToFiber(self->host_);
    }
}

bool ModuleStack::Run(void (*code)(void*), void* context)
{
    if (spent_)
        return false;
    if (!fiber_) {
        code(context);  // no stack of its own to be had: the thread's
        return true;
    }
    code_ = code;
    context_ = context;
    inside_ = true;
    SwitchToFiber(fiber_);
    inside_ = false;
    return !spent_;
}

void ModuleStack::LeaveOnFault(const EXCEPTION_RECORD& fault)
{
    ModuleStack* stack = ThreadStack;
    if (!stack || !stack->inside_)
        return;
    // Little stack is left after an overflow: nothing here but the switch.
    stack->fault_ = fault;
    stack->spent_ = true;
    SwitchToFiber(stack->host_);
}
