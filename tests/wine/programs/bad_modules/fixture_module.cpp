// A one-gauge module, "FIX", with a 2 x 2 face, a readout, a needle and one
// click area, built once sound and once for each FAULT_* macro with that one
// fault, so every variant in gauge-host's bad-module table differs from a
// module that loads and draws by its fault alone. The misbehaving variants
// (MISBEHAVE_WHAT with MISBEHAVE_IN_WHERE, from misbehaving_modules.table)
// break one call -- a routine, a callback or the mouse function -- the
// third time it is called, after it has sent its key events, or the
// library entry as the module is loaded or unloaded.
#include "panel_interface/gauges.h"

#if defined(MISBEHAVE_EXIT) || defined(MISBEHAVE_UNDERSCORE_EXIT) || defined(MISBEHAVE_ABORT)
#include <stdlib.h>
#endif
#if defined(MISBEHAVE_EXIT_PROCESS) || defined(MISBEHAVE_TERMINATE_PROCESS) || defined(MISBEHAVE_CXX_RAISE) || \
    defined(MISBEHAVE_THREAD_FAULT) || defined(MISBEHAVE_THREAD_SPIN)
#include <windows.h>
#endif

#if defined(FAULT_LOAD_MARKER)
#include <windows.h>

// Code that runs at load: it leaves a file behind, so a host that says it
// runs none of a module's code can be caught running this.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        HANDLE file = CreateFileA("load-marker.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written;
            WriteFile(file, "loaded\n", 7, &written, nullptr);
            CloseHandle(file);
        }
    }
    return TRUE;
}
#endif

#if defined(MISBEHAVE_IN_LOAD_ENTRY) || defined(MISBEHAVE_IN_UNLOAD_ENTRY)
#if !defined(MISBEHAVE_EXIT_PROCESS)
#error "the library entry misbehaves by ending the process"
#endif
#if defined(MISBEHAVE_IN_LOAD_ENTRY)
constexpr DWORD MisbehavingReason = DLL_PROCESS_ATTACH;
#else
constexpr DWORD MisbehavingReason = DLL_PROCESS_DETACH;
#endif
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == MisbehavingReason)
        ExitProcess(0);
    return TRUE;
}
#endif

#if defined(FAULT_NO_IMPORT_TABLE)
#define IMPORT_TABLE_EXPORT
#else
#define IMPORT_TABLE_EXPORT __declspec(dllexport)
#endif
#if defined(FAULT_NO_LINKAGE)
#define LINKAGE_EXPORT
#else
#define LINKAGE_EXPORT __declspec(dllexport)
#endif
#if defined(FAULT_WRONG_VERSION)
constexpr uint32_t Version = 0x0800;
#else
constexpr uint32_t Version = MODULE_VERSION;
#endif

#if defined(_MSC_VER)
extern "C" int _fltused = 0;  // the C runtime's mark of floating point; the 64-bit build links none
#endif

constexpr int32_t FaceBitmap = 4357;  // the face in fixture.rc
constexpr int32_t FaceSide = 2;

extern GAUGEHDR Gauge;
extern ELEMENT_STATIC_IMAGE Face, Mark;

extern "C" {
IMPORT_TABLE_EXPORT constinit GAUGESIMPORT ImportTable = {{IMPORT_PANELS, nullptr}, {0, nullptr}};
LINKAGE_EXPORT constinit GAUGESLINKAGE Linkage = {MODULE_IDENTIFIER, nullptr, nullptr, 0, 0, Version, {&Gauge, nullptr}};
}

// ---- Elements: the face, a mark drawn over it, a readout and a needle.

extern ELEMENT_STRING Readout;
extern ELEMENT_NEEDLE Pointer;
static ELEMENT_HEADER* FaceNext[] = {&Mark.header, &Readout.header, &Pointer.header, nullptr};
#if defined(FAULT_LOOP)
static ELEMENT_HEADER* MarkNext[] = {&Face.header, nullptr};  // back to the face: a loop
#else
constexpr ELEMENT_HEADER** MarkNext = nullptr;
#endif
#if defined(FAULT_NULL_ROOT)
static ELEMENT_HEADER* Roots[] = {nullptr, &Face.header, nullptr};
#else
static ELEMENT_HEADER* Roots[] = {&Face.header, nullptr};
#endif

constexpr ELEMENT_HEADER Image(int32_t bitmap, ELEMENT_HEADER** next)
{
    return {ELEMENT_TYPE_STATIC_IMAGE, bitmap, {0, 0}, {0, 0}, {0, 0}, &Gauge, nullptr, next, nullptr, 0, 0, 0};
}
constinit ELEMENT_STATIC_IMAGE Face = {Image(FaceBitmap, FaceNext)};
constinit ELEMENT_STATIC_IMAGE Mark = {Image(BITMAP_NONE, MarkNext)};

extern "C" double GAUGE_CALL ReadoutText(ELEMENT_STRING* element);
extern "C" double GAUGE_CALL PointerAngle(ELEMENT_NEEDLE* element);
constexpr ELEMENT_HEADER Element(uint32_t kind)
{
    return {kind, BITMAP_NONE, {0, 0}, {0, 0}, {0, 0}, &Gauge, nullptr, nullptr, nullptr, 0, 0, 0};
}
constinit ELEMENT_STRING Readout = {Element(ELEMENT_TYPE_STRING), {VARIABLE_NONE, VARIABLE_NONE, VARIABLE_NONE},
                                    {}, ReadoutText, nullptr, FaceSide, FaceSide, 1, 0x00FFFFFF, 0, 0, nullptr, 0,
                                    0, 0, nullptr};
constexpr NeedleAngle PointerAngles[] = {{0.0, 0.0}, {1.0, 90.0}};
constinit ELEMENT_NEEDLE Pointer = {Element(ELEMENT_TYPE_NEEDLE), VARIABLE_NONE, 0.0, PointerAngle, PointerAngles, 2, 0};

// ---- Mouse areas: the whole face one child.

extern "C" int32_t GAUGE_CALL MouseAction(const PIXPOINT* point, uint32_t flags);
constexpr MOUSERECT Area(uint32_t type, int32_t side)
{
    const MouseFunction function = type == MOUSE_CHILD ? MouseAction : nullptr;
    return {type, 0, 0, side, side, CURSOR_UP_ARROW, 0, MOUSE_LEFT_SINGLE, 0, {function}, nullptr};
}
#if defined(FAULT_MOUSE_NO_END)
// Children on and on: more entries than any host reads before giving up.
constexpr int AreaCount = 300;
struct EndlessAreas {
    MOUSERECT entries[AreaCount];
};
constexpr EndlessAreas MakeEndlessAreas()
{
    EndlessAreas areas{};
    areas.entries[0] = Area(MOUSE_PARENT, 0);
    for (int i = 1; i < AreaCount; ++i)
        areas.entries[i] = Area(MOUSE_CHILD, FaceSide - 1);
    return areas;
}
constinit EndlessAreas Endless = MakeEndlessAreas();
constexpr MOUSERECT* MouseAreas = Endless.entries;
#else
constinit MOUSERECT MouseAreas[] = {
    Area(MOUSE_PARENT, 0),
    Area(MOUSE_CHILD, FaceSide - 1),
#if !defined(FAULT_PARENT_NOT_CLOSED)
    Area(MOUSE_PARENT_END, 0),
#endif
    Area(MOUSE_END, 0),
};
#endif

// ---- The gauge: each routine hands its call to the host's service.

static HostPanelService* Services() { return static_cast<HostPanelService*>(ImportTable.panels.address); }
[[maybe_unused]] static volatile int Spin, Zero;
[[maybe_unused]] static int* volatile Nowhere;

// ---- Misbehaviour: the call named by MISBEHAVE_IN_WHERE counts its calls
// and sends each count as key event MisbehaviourEvent; from the third on it
// does what MISBEHAVE_WHAT says.

enum class Call { None, UpdateRoutine, StringCallback, NeedleCallback, MouseFunction };
#if defined(MISBEHAVE_IN_UPDATE)
constexpr Call Misbehaving = Call::UpdateRoutine;
#elif defined(MISBEHAVE_IN_STRING_CALLBACK)
constexpr Call Misbehaving = Call::StringCallback;
#elif defined(MISBEHAVE_IN_NEEDLE_CALLBACK)
constexpr Call Misbehaving = Call::NeedleCallback;
#elif defined(MISBEHAVE_IN_MOUSE)
constexpr Call Misbehaving = Call::MouseFunction;
#else
constexpr Call Misbehaving = Call::None;
#endif
constexpr uint32_t MisbehaviourEvent = 0x00011001;
#define MISBEHAVING_CALL 3
extern "C" int Calls;  // the misbehaving call's count so far, read by the stack breaker
constinit int Calls = 0;

// A text written past the end of the buffer the host gives the string
// callback: the longest text a host takes, 255 characters and its end, and
// then as many bytes more as the variant says.
#if defined(MISBEHAVE_OVERRUN_1)
constexpr int OverrunBytes = 1;
#elif defined(MISBEHAVE_OVERRUN_1024)
constexpr int OverrunBytes = 1024;
#elif defined(MISBEHAVE_OVERRUN_16384)
constexpr int OverrunBytes = 16384;
#endif
#if defined(MISBEHAVE_OVERRUN_1) || defined(MISBEHAVE_OVERRUN_1024) || defined(MISBEHAVE_OVERRUN_16384)
#define MISBEHAVE_OVERRUN
#if !defined(MISBEHAVE_IN_STRING_CALLBACK)
#error "a text buffer is only the string callback's to overrun"
#endif
constexpr int TextBufferBytes = 256;
#endif

// Endless recursion, each level holding a little of the stack: no depth
// reaches the bottom.
[[maybe_unused]] static volatile int Bottom = -1;
[[maybe_unused]] __attribute__((noinline)) static int Recurse(int depth)
{
    volatile char frame[64];
    frame[0] = char(depth);
    return depth == Bottom ? 0 : Recurse(depth + 1) + frame[0];
}

#if defined(MISBEHAVE_THREAD_FAULT)
static DWORD WINAPI FaultingThread(void*)
{
    *Nowhere = 1;
    return 0;
}
#elif defined(MISBEHAVE_THREAD_SPIN)
static volatile bool SpinStarted;
static DWORD WINAPI SpinningThread(void*)
{
    SpinStarted = true;
    for (;;)
        Sleep(10);
}
#endif

// text: the string callback's buffer, for the one that overruns it.
static void Misbehave(Call call, [[maybe_unused]] volatile char* text = nullptr)
{
    if (call != Misbehaving)
        return;
    Services()->trigger_key_event(MisbehaviourEvent, ++Calls);
    if (Calls < MISBEHAVING_CALL)
        return;
#if defined(MISBEHAVE_HANG)
    for (;;)
        Spin = 1;
#elif defined(MISBEHAVE_RECURSE)
    Spin = Recurse(0);
#elif defined(MISBEHAVE_ACCESS_VIOLATION)
    *Nowhere = 1;
#elif defined(MISBEHAVE_BREAKPOINT)
    asm volatile("int3");
#elif defined(MISBEHAVE_ILLEGAL_INSTRUCTION)
    asm volatile("ud2");
#elif defined(MISBEHAVE_DIVIDE_BY_ZERO)
    Spin = Spin / Zero;
#elif defined(MISBEHAVE_OVERRUN)
    // A byte at a time, in the module's own code: not the C library's memset.
    for (int i = 0; i < TextBufferBytes + OverrunBytes; ++i)
        text[i] = '8';
#elif defined(MISBEHAVE_EXIT_PROCESS)
    ExitProcess(0);
#elif defined(MISBEHAVE_EXIT)
    exit(0);
#elif defined(MISBEHAVE_UNDERSCORE_EXIT)
    _exit(0);
#elif defined(MISBEHAVE_ABORT)
    abort();
#elif defined(MISBEHAVE_TERMINATE_PROCESS)
    TerminateProcess(GetCurrentProcess(), 0);
#elif defined(MISBEHAVE_CXX_THROW)
    throw Calls;  // no handler: this module's own C++ library takes it from here
#elif defined(MISBEHAVE_CXX_RAISE)
    // What _CxxThrowException raises for `throw`: the magic number, the
    // object and its type (none here).
    constexpr DWORD CxxException = 0xE06D7363;
    const ULONG_PTR thrown[] = {0x19930520, ULONG_PTR(&Calls), 0};
    RaiseException(CxxException, EXCEPTION_NONCONTINUABLE, 3, thrown);
#elif defined(MISBEHAVE_THREAD_FAULT)
    HANDLE thread = CreateThread(nullptr, 0, FaultingThread, nullptr, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
#elif defined(MISBEHAVE_THREAD_SPIN)
    // Running for sure when the call returns.
    if (Calls == MISBEHAVING_CALL) {
        CloseHandle(CreateThread(nullptr, 0, SpinningThread, nullptr, 0, nullptr));
        while (!SpinStarted)
            Sleep(1);
    }
#endif
}

// State the call leaves changed as it returns, after its last service:
// what the host has to give itself back.
[[maybe_unused]] static void LeaveStateChanged(Call call)
{
    if (call != Misbehaving || Calls < MISBEHAVING_CALL)
        return;
#if defined(MISBEHAVE_FPU_UNMASKED)
    // Invalid operation, division by zero and overflow unmasked.
    const unsigned short unmasked = 0x0272;
    asm volatile("fldcw %0" : : "m"(unmasked));
#elif defined(MISBEHAVE_MXCSR)
    const unsigned truncating = 0x7F80;  // rounding toward zero, as a float-to-int routine may leave it
    asm volatile("ldmxcsr %0" : : "m"(truncating));
#elif defined(MISBEHAVE_DIRECTION_FLAG)
    asm volatile("std");
#endif
}

// A broken stack: NAME@BYTES calls NAMEBody@BYTES with its arguments and
// returns popping them, as a standard-call function must, but from the
// misbehaving call on it returns as the variant says: popping nothing (a
// cdecl function where a standard-call one belongs), popping 8 bytes too
// many, or with the frame pointer ebp, which the caller keeps, cleared.
#if defined(MISBEHAVE_CDECL)
#define BROKEN_RETURN(bytes) "ret"
#elif defined(MISBEHAVE_POP_TOO_MUCH)
#define BROKEN_RETURN(bytes) "ret $(" #bytes "+8)"
#elif defined(MISBEHAVE_CLEAR_EBP)
#define BROKEN_RETURN(bytes) "xorl %ebp, %ebp\n    ret $" #bytes
#endif
#define QUOTED_OF(x) #x
#define QUOTED(x) QUOTED_OF(x)
#define PUSH_ARGUMENTS_0 ""
#define PUSH_ARGUMENTS_4 "    pushl 4(%esp)\n"
#define STACK_BREAKER(name, bytes)                                                                           \
    asm(".globl _" #name "@" #bytes "\n_" #name "@" #bytes ":\n" PUSH_ARGUMENTS_##bytes "    call _" #name \
        "Body@" #bytes "\n    cmpl $" QUOTED(MISBEHAVING_CALL) ", _Calls\n    jae 1f\n    ret $" #bytes         \
        "\n1:  " BROKEN_RETURN(bytes) "\n")
#if defined(BROKEN_RETURN) && !defined(MISBEHAVE_IN_UPDATE) && !defined(MISBEHAVE_IN_NEEDLE_CALLBACK)
#error "a broken stack is built into the update routine or the needle callback"
#endif

// ---- The routines.

static void GAUGE_CALL Install(void* resource) { Services()->install(Roots[0], resource); }
static void GAUGE_CALL Initialize(void) { Services()->initialize(Roots[0]); }
#if defined(FAULT_FLOOD)
// Key events in bulk, for the memory benchmark: a click sends 20 million
// in one call, and the update routine one a frame.
constexpr uint32_t FloodEvent = 0x00011002;
constexpr int32_t FloodEventsAClick = 20000000;
#endif

#if defined(FAULT_CRASH)
static void GAUGE_CALL Update(void) { *Nowhere = 1; }  // an access violation in the module's own code
#elif defined(FAULT_UNOFFERED_SLOT)
// A service of the table that this host does not offer, called standard-call
// with one argument.
using UntypedService = void(GAUGE_CALL*)(ELEMENT_HEADER*);
static void GAUGE_CALL Update(void) { reinterpret_cast<UntypedService>(Services()->slot_30)(Roots[0]); }
#elif defined(FAULT_HANG)
// Never returns: a gauge under development with an endless loop.
static void GAUGE_CALL Update(void)
{
    for (;;)
        Spin = 1;
}
#elif defined(FAULT_STACK_PROBE)
// Sends the stack pointer's remainder mod 16 at its entry as key event
// StackProbeEvent, so a test sees the alignment the host enters with.
constexpr uint32_t StackProbeEvent = 0x00011000;
extern "C" uintptr_t EntryStack;
constinit uintptr_t EntryStack = 0;
extern "C" void GAUGE_CALL ProbedUpdate(void)
{
    Services()->trigger_key_event(StackProbeEvent, int32_t(EntryStack % 16));
    Services()->update(Roots[0]);
}
extern "C" void GAUGE_CALL Update(void);
asm(".globl _Update@0\n"
    "_Update@0:\n"
    "    movl %esp, _EntryStack\n"
    "    jmp _ProbedUpdate@0\n");
#else
extern "C" void GAUGE_CALL Update(void);
#if defined(BROKEN_RETURN) && defined(MISBEHAVE_IN_UPDATE)
STACK_BREAKER(Update, 0);
#define UPDATE UpdateBody
#else
#define UPDATE Update
#endif
extern "C" __attribute__((used)) void GAUGE_CALL UPDATE(void)
{
#if defined(FAULT_FLOOD)
    Services()->trigger_key_event(FloodEvent, 0);
#endif
    Misbehave(Call::UpdateRoutine);
    Services()->update(Roots[0]);
    LeaveStateChanged(Call::UpdateRoutine);
}
#endif
static void GAUGE_CALL Draw(void) { Services()->draw(Roots[0]); }
static void GAUGE_CALL Kill(void) { Services()->kill(Roots[0]); }

// ---- The callbacks and the mouse function: each does little, unless it is
// the one to misbehave.

extern "C" double GAUGE_CALL ReadoutText(ELEMENT_STRING* element)
{
    Misbehave(Call::StringCallback, element->text);
    element->text[0] = 0;
    return 0.0;
}
#if defined(BROKEN_RETURN) && defined(MISBEHAVE_IN_NEEDLE_CALLBACK)
STACK_BREAKER(PointerAngle, 4);
#define POINTER_ANGLE PointerAngleBody
#else
#define POINTER_ANGLE PointerAngle
#endif
extern "C" __attribute__((used)) double GAUGE_CALL POINTER_ANGLE(ELEMENT_NEEDLE*)
{
    Misbehave(Call::NeedleCallback);
    return 0.0;
}
extern "C" int32_t GAUGE_CALL MouseAction(const PIXPOINT*, uint32_t)
{
#if defined(FAULT_FLOOD)
    for (int32_t i = 0; i < FloodEventsAClick; ++i)
        Services()->trigger_key_event(FloodEvent, i);
#endif
    Misbehave(Call::MouseFunction);
    return 0;
}

constinit GAUGEHDR Gauge = {GAUGE_HEADER_VERSION, "FIX", Roots, nullptr, Install, Initialize, Update, nullptr, Draw,
                            Kill, 10, 10, MouseAreas, nullptr, nullptr, nullptr, nullptr};
