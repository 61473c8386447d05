#include "gauge_host/loader/call_gate.h"

#include <stdio.h>

#include "common/exit_status.h"
#include "common/guarded_buffer.h"
#include "common/messages.h"
#include "common/text_format.h"
#include "gauge_host/loader/early_end.h"
#include "gauge_host/loader/loaded_modules.h"

extern "C" {
uintptr_t AlignedCallWord(const void* function, const uintptr_t* words, int count, ThunkRecord* record);
double AlignedCallDouble(const void* function, const uintptr_t* words, int count, ThunkRecord* record);
void AlignedCallAbandon();
}

namespace {

constexpr DWORD PollMilliseconds = 50;
constexpr uint16_t PrecisionMask = 0x0300;  // the x87 control word's precision field
constexpr uint16_t X87ExceptionMasks = 0x003F, X87Rounding = 0x0C00;
constexpr uint16_t X87ExceptionPending = 0x0080;  // an unmasked exception waits for the next x87 instruction
constexpr uint32_t MxcsrFlags = 0x003F;           // set by ordinary arithmetic: restored without a word
constexpr uint32_t MxcsrExceptionMasks = 0x1F80, MxcsrRounding = 0x6000, MxcsrDenormals = 0x8040;
constexpr uint32_t DirectionFlag = 0x0400;
// What Windows reserves for a program's main thread by default.
constexpr size_t ModuleStackBytes = 1 << 20;
// The thunk's frame, from its saved ebp down to where the stack pointer
// belongs after the call (aligned_call.S).
constexpr uintptr_t ThunkFrameBytes = 24;

CallGate* ActiveGate = nullptr;

uint16_t ControlWord()
{
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetControlWord(uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

uint16_t PrecisionField(int bits) { return bits == 24 ? 0x0000 : bits == 53 ? 0x0200 : 0x0300; }

// The state a call that no thunk wraps (code called through) found and
// left, taken and given back as the thunk does (aligned_call.S).
void TakeEntryState(ThunkRecord* record)
{
    asm volatile("stmxcsr %0\n\tfnstcw %1" : "=m"(record->entry_mxcsr), "=m"(record->entry_control));
}

void TakeLeftState(ThunkRecord* record)
{
    uint32_t flags;
    asm volatile("stmxcsr %0\n\tfnstcw %1\n\tfnstsw %2\n\tpushfl\n\tpopl %3\n\t"
                 "fnclex\n\tfldcw %4\n\tldmxcsr %5\n\tcld"
                 : "=m"(record->left_mxcsr), "=m"(record->left_control), "=m"(record->left_status), "=r"(flags)
                 : "m"(record->entry_control), "m"(record->entry_mxcsr));
    record->left_flags = uint16_t(flags);
}

// What changed between two x87 control words or two MXCSRs: "exceptions
// unmasked, rounding changed".
std::string Changes(uint32_t entry, uint32_t left, uint32_t masks, uint32_t rounding, uint32_t other,
                    const char* other_name)
{
    std::string changes;
    const auto add = [&](bool changed, const char* what) {
        if (changed)
            changes += (changes.empty() ? "" : ", ") + std::string(what);
    };
    add(entry & masks & ~left, "exceptions unmasked");
    add(left & masks & ~entry, "exceptions masked");
    add((entry ^ left) & rounding, "rounding changed");
    add((entry ^ left) & other, other_name);
    return changes.empty() ? "other bits changed" : changes;
}

std::string RegisterNames(uint32_t mask)
{
    static const char* const Names[] = {"ebx", "esi", "edi", "ebp"};
    std::string names;
    for (int i = 0; i < 4; ++i)
        if (mask & (1u << i))
            names += (names.empty() ? "" : ", ") + std::string(Names[i]);
    return names;
}

// What the call did, by the fault that ended it. An access violation's
// words say whether it read or wrote, and where: past a guarded buffer's
// end, it is the call's own overrun of memory the host gave it.
std::string FaultDeed(const EXCEPTION_RECORD& fault)
{
    if (fault.ExceptionCode == EXCEPTION_STACK_OVERFLOW)
        return "overflowed the stack (endless recursion?)";
    const ULONG_PTR* words = fault.ExceptionInformation;
    const GuardedBuffer* overrun = fault.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && fault.NumberParameters >= 2
                                       ? GuardedBufferOverrunAt(words[1])
                                       : nullptr;
    if (overrun && words[0] <= 1)
        return Format("%s past the end of its %s (%u bytes) ", words[0] ? "wrote" : "read", overrun->name(),
                      unsigned(overrun->size())) +
               FaultPlace(fault);
    return "raised " + DescribeFault(fault);
}

}  // namespace

CallGate::CallGate(std::string module, int fpu_bits, int timeout_s)
    : module_(std::move(module)), timeout_ms_(DWORD(timeout_s) * 1000), stack_(ModuleStackBytes)
{
    host_control_ = ControlWord();
    module_control_ = uint16_t((host_control_ & ~PrecisionMask) | PrecisionField(fpu_bits));
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &caller_, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    caller_id_ = GetCurrentThreadId();
    if (timeout_ms_) {
        stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        watchdog_ = CreateThread(nullptr, 0, WatchThread, this, 0, nullptr);
    }
    SetModuleGate(this);
    ActiveGate = this;
}

CallGate::~CallGate()
{
    SetModuleGate(nullptr);
    ActiveGate = nullptr;
    if (watchdog_) {
        SetEvent(stop_);
        WaitForSingleObject(watchdog_, INFINITE);
        CloseHandle(watchdog_);
        CloseHandle(stop_);
    }
    CloseHandle(caller_);
}

template <class F>
void CallGate::Make(const char* name, const void* function, Made made, int count, F call)
{
    EndRunIfInterrupted();  // between calls the host's data is whole
    ThunkRecord record{};
    const char* outer_name = current_;
    const void* outer_function = current_function_;
    const int outer_host_depth = host_depth_;
    const bool outermost = depth_ == 0;
    current_ = name;
    current_function_ = function;
    // A callback reached through a service is the module's code again,
    // watched as closely as a routine: the host's depth counts from here.
    host_depth_ = 0;
    if (outermost) {
        outer_ = made == Made::Through ? nullptr : &record;
        outer_double_ = made == Made::Double;
        started_ = GetTickCount();
    }
    depth_ = depth_ + 1;
    SetControlWord(module_control_);
    auto run = [&] {
        if (made == Made::Through)
            TakeEntryState(&record);
        call(&record);
        if (made == Made::Through)
            TakeLeftState(&record);
    };
    if (!outermost)
        run();  // already on the module's stack: a callback from inside a service
    else if (!stack_.Run([](void* r) { (*static_cast<decltype(run)*>(r))(); }, &run)) {
        SetControlWord(host_control_);
        End(CallUnderWayName() + " " + FaultDeed(stack_.fault()));
    }
    SetControlWord(host_control_);
    depth_ = depth_ - 1;
    current_ = outer_name;
    current_function_ = outer_function;
    host_depth_ = outer_host_depth;
    if (made != Made::Through)
        CheckReturn(name, function, count, record);
    CheckStateLeft(name, function, record);
}

uintptr_t CallGate::CallWord(const char* name, const void* function, const uintptr_t* words, int count)
{
    uintptr_t result = 0;
    if (!hung_)
        Make(name, function, Made::Word, count,
             [&](ThunkRecord* record) { result = AlignedCallWord(function, words, count, record); });
    return result;
}

double CallGate::CallDouble(const char* name, const void* function, const uintptr_t* words, int count)
{
    double result = 0.0;
    if (!hung_)
        Make(name, function, Made::Double, count,
             [&](ThunkRecord* record) { result = AlignedCallDouble(function, words, count, record); });
    return result;
}

void CallGate::CallThrough(const char* name, const std::string& module, void (*code)(void*), void* context)
{
    const std::string* outer = through_module_;
    through_module_ = &module;
    Make(name, nullptr, Made::Through, 0, [&](ThunkRecord*) { code(context); });
    through_module_ = outer;
}

void CallGate::CheckReturn(const char* name, const void* function, int count, const ThunkRecord& record)
{
    if (!record.stack_moved && !record.registers_changed)
        return;
    const std::string call = Caller(function) + ": the " + name;
    const std::string rule = Format(" (a standard-call function pops exactly its arguments: %d bytes)", 4 * count);
    if (record.stack_moved > 0)
        End(call + Format(" popped %d bytes too many off the stack", record.stack_moved) + rule);
    if (record.stack_moved < 0)
        End(call + Format(" left %d bytes on the stack", -record.stack_moved) + rule);
    End(call + " changed " + RegisterNames(record.registers_changed) +
        " (a standard-call function keeps ebx, esi, edi and ebp as it found them)");
}

void CallGate::CheckStateLeft(const char* name, const void* function, const ThunkRecord& record)
{
    const bool control = record.left_control != record.entry_control;
    const bool pending = record.left_status & X87ExceptionPending;
    const bool mxcsr = (record.left_mxcsr ^ record.entry_mxcsr) & ~MxcsrFlags;
    const bool direction = record.left_flags & DirectionFlag;
    if (!control && !pending && !mxcsr && !direction)
        return;
    const std::string module = Caller(function);
    const auto warn = [&](const char* kind, bool left, const std::string& what, const char* done) {
        if (left && warned_.insert(module + '\n' + kind).second)
            Warn(module + ": the " + name + " left " + what + ": the host " + done + " after every call");
    };
    warn("control", control,
         Format("the x87 control word at 0x%04X (", record.left_control) +
             Changes(record.entry_control, record.left_control, X87ExceptionMasks, X87Rounding, PrecisionMask,
                     "precision changed") + ")",
         "restores it");
    warn("status", pending, Format("an x87 exception pending (status word 0x%04X)", record.left_status),
         "clears it");
    warn("mxcsr", mxcsr,
         Format("MXCSR at 0x%04X (", unsigned(record.left_mxcsr)) +
             Changes(record.entry_mxcsr, record.left_mxcsr, MxcsrExceptionMasks, MxcsrRounding, MxcsrDenormals,
                     "denormal handling changed") + ")",
         "restores it");
    warn("direction", direction, "the direction flag set", "clears it");
}

std::string CallGate::Caller(const void* function) const
{
    const LoadedModuleNote* module = function ? ModuleNoteAt(uintptr_t(function)) : nullptr;
    if (module)
        return module->path;
    return !function && through_module_ && !through_module_->empty() ? *through_module_ : module_;
}

CallGate* CallGate::Active() { return ActiveGate; }

std::string CallGate::CallUnderWay() const
{
    if (GetCurrentThreadId() != caller_id_ || depth_ == 0 || host_depth_ != 0)
        return "";
    return CallUnderWayName();
}

std::string CallGate::CallUnderWayName() const { return Caller(current_function_) + ": the " + current_; }

uint32_t CallGate::EnterHost()
{
    const uint16_t saved = ControlWord();
    SetControlWord(host_control_);
    ++host_depth_;
    return saved;
}

void CallGate::LeaveHost(uint32_t saved)
{
    --host_depth_;
    SetControlWord(uint16_t(saved));
}

void CallGate::End(const std::string& line)
{
    EndRun(line, ExitBadInput);
}

DWORD WINAPI CallGate::WatchThread(void* gate)
{
    static_cast<CallGate*>(gate)->Watch();
    return 0;
}

// Polls; on a call over time, suspends the caller and looks again, so what
// it sees is settled. A caller caught in the host's own code (a service the
// module called) is let go and caught on a later poll: the host's data is
// only whole while the caller is in the module.
void CallGate::Watch()
{
    while (WaitForSingleObject(stop_, PollMilliseconds) == WAIT_TIMEOUT) {
        if (hung_ || depth_ == 0 || GetTickCount() - started_ < timeout_ms_)
            continue;
        SuspendThread(caller_);
        if (depth_ > 0 && host_depth_ == 0 && GetTickCount() - started_ >= timeout_ms_)
            Hang();
        ResumeThread(caller_);
    }
}

// The stuck call is named by the innermost call under way: where the module is.
void CallGate::Hang()
{
    hang_line_ = CallUnderWayName() + " did not return within " + std::to_string(timeout_ms_ / 1000) + " s";
    if (abandon_ && outer_) {
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
        if (GetThreadContext(caller_, &context)) {
            context.Ebp = DWORD(outer_->frame);
            context.Esp = DWORD(outer_->frame - ThunkFrameBytes);
            context.Eip = DWORD(uintptr_t(&AlignedCallAbandon));
            context.Eax = outer_double_;
            if (SetThreadContext(caller_, &context)) {
                // The calls and host code it was inside are gone with the stack.
                host_depth_ = 0;
                depth_ = 1;
                hung_ = true;
                return;
            }
        }
    }
    if (EndEarly(hang_line_, ExitBadInput))
        return;
    // Another end is under way: it needs the caller running.
}
