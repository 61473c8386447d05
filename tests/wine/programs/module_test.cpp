// ZARO.gau loaded by the Windows loader and driven as a panel system drives
// it: every routine through a recording service table, clicks through the
// mouse areas, callbacks through the element records, then unload and load
// again. Usage: module_test.exe PATH\TO\ZARO.gau
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "tests/wine/wine_test.h"
#include "gauge_host/loader/module_loader.h"
#include "gauge_host/records/pe_header.h"

namespace {

// The event id the one-event check expects; the other event checks look only at the value sent.
constexpr uint32_t YawEvent = 0x000100E4;

// One recorded service call: the slot number the routine reached, the root element it passed, and
// its extra argument (resource pointer or phase), or 0 for routines that take none.
struct Call {
    int slot;
    ELEMENT_HEADER* root;
    uintptr_t argument;
};
// Cleared before each routine in CheckRoutines, so a size of 1 means exactly that routine made one
// call.
std::vector<Call> Calls;
// Each pair is the event and value passed to trigger_key_event; cleared before every update whose
// events are counted.
std::vector<std::pair<uint32_t, int32_t>> KeyEvents;
int UntypedCalls;

// Each recorder pushes its own slot number, so CheckRoutines can tell which table entry the
// module's routine actually called.
void GAUGE_CALL Query(ELEMENT_HEADER* root) { Calls.push_back({24, root, 0}); }
void GAUGE_CALL Install(ELEMENT_HEADER* root, void* resource) { Calls.push_back({25, root, (uintptr_t)resource}); }
void GAUGE_CALL Initialize(ELEMENT_HEADER* root) { Calls.push_back({26, root, 0}); }
void GAUGE_CALL Update(ELEMENT_HEADER* root) { Calls.push_back({27, root, 0}); }
void GAUGE_CALL Generate(ELEMENT_HEADER* root, uint32_t phase) { Calls.push_back({28, root, phase}); }
void GAUGE_CALL Draw(ELEMENT_HEADER* root) { Calls.push_back({29, root, 0}); }
void GAUGE_CALL Kill(ELEMENT_HEADER* root) { Calls.push_back({31, root, 0}); }
void GAUGE_CALL TriggerKeyEvent(uint32_t event, int32_t value) { KeyEvents.push_back({event, value}); }
// Every slot the module must not call: a call is counted, and the count
// must stay 0.
void __cdecl Untyped() { ++UntypedCalls; }

// Every untyped slot is filled before the typed ones, so no entry is left null: a stray call lands
// in Untyped and is counted rather than jumping through a null pointer.
HostPanelService RecordingServices()
{
    HostPanelService services{};
    for (void*& slot : services.slots_0_23)
        slot = (void*)Untyped;
    for (void*& slot : services.slots_32_35)
        slot = (void*)Untyped;
    services.slot_30 = (void*)Untyped;
    services.query = Query;
    services.install = Install;
    services.initialize = Initialize;
    services.update = Update;
    services.generate = Generate;
    services.draw = Draw;
    services.kill = Kill;
    services.trigger_key_event = TriggerKeyEvent;
    return services;
}

// The host's working fields, kept as a host keeps them.
struct Face {
    ELEMENT_HEADER* root;
    ELEMENT_STRING* right;
    ELEMENT_STRING* left;
    ELEMENT_NEEDLE* knob;
    char right_text[8], left_text[8];

    // The callbacks write their readouts through text, so both pointers are set to this face's
    // buffers before each call; source_values[1] is the monitored value the right readout compares
    // against its last one.
    void Update(double monitored)
    {
        right->source_values[1] = monitored;
        right->text = right_text;
        left->text = left_text;
        right->callback(right);
        left->callback(left);
    }
};

// Follows the first child of each element for four levels: root, right readout, left readout,
// knob. An element with no next list leaves null for the levels after it.
Face WalkFace(GAUGEHDR* gauge)
{
    Face face{};
    face.root = gauge->element_list[0];
    ELEMENT_HEADER* chain[4] = {face.root};
    for (int i = 1; i < 4; ++i)
        chain[i] = chain[i - 1]->next ? chain[i - 1]->next[0] : nullptr;
    face.right = (ELEMENT_STRING*)chain[1];
    face.left = (ELEMENT_STRING*)chain[2];
    face.knob = (ELEMENT_NEEDLE*)chain[3];
    return face;
}

// The first child area holding the point. Far edges count as inside, so
// the two 299 x 599 halves cover the 600 x 600 face without a gap.
MOUSERECT* ChildAt(GAUGEHDR* gauge, int x, int y)
{
    // The list ends at MOUSE_END and only MOUSE_CHILD areas count; the first match wins, so a
    // point on an edge two areas share goes to the earlier one.
    for (MOUSERECT* area = gauge->mouse_areas; area->type != MOUSE_END; ++area)
        if (area->type == MOUSE_CHILD && x >= area->x && x <= area->x + area->width &&
            y >= area->y && y <= area->y + area->height)
            return area;
    // No child area holds the point.
    return nullptr;
}

int Click(GAUGEHDR* gauge, int x, int y, uint32_t button)
{
    MOUSERECT* area = ChildAt(gauge, x, y);
    // A button missing from the area's flags returns 0 without calling the action, which is what
    // the right-button rows expect.
    if (!area || !(area->flags & button))
        return 0;
    PIXPOINT point{x, y};
    return area->action.function(&point, button);
}

// Calls each gauge routine once and expects exactly one service call, at that routine's slot, with
// the root and the argument passed through unchanged; install and generate get non-zero arguments
// so a dropped or replaced argument shows.
void CheckRoutines(GAUGEHDR* gauge, ELEMENT_HEADER* root)
{
    struct Case {
        const char* routine;
        int slot;
        uintptr_t argument;
    } cases[] = {
        {"query", 24, 0}, {"install", 25, 0x00400000}, {"initialize", 26, 0},
        {"update", 27, 0}, {"generate", 28, 0xDEADBEEF}, {"draw", 29, 0}, {"kill", 31, 0},
    };
    for (const Case& c : cases) {
        Calls.clear();
        switch (c.slot) {
        case 24: gauge->query(); break;
        case 25: gauge->install((void*)c.argument); break;
        case 26: gauge->initialize(); break;
        case 27: gauge->update(); break;
        case 28: gauge->generate((uint32_t)c.argument); break;
        case 29: gauge->draw(); break;
        case 31: gauge->kill(); break;
        }
        ok(Calls.size() == 1, "%s: %u service calls, expected 1\n", c.routine, (unsigned)Calls.size());
        // Skips the field checks so an empty or longer Calls is never indexed.
        if (Calls.size() != 1)
            continue;
        ok(Calls[0].slot == c.slot, "%s reached slot %d, expected %d\n", c.routine, Calls[0].slot, c.slot);
        ok(Calls[0].root == root, "%s passed %p, expected the root %p\n", c.routine, (void*)Calls[0].root, (void*)root);
        ok(Calls[0].argument == c.argument, "%s passed %#x, expected %#x\n", c.routine,
           (unsigned)Calls[0].argument, (unsigned)c.argument);
    }
    // UntypedCalls is never reset, so this also catches untyped calls made by any earlier step of
    // the run.
    ok(UntypedCalls == 0, "%d calls of untyped slots (slot 30 among them)\n", UntypedCalls);
}

// A fresh load reads 0.0 on the knob, sends no event for a move from 0.0 to 0.005, and leaves both
// readouts blank.
void CheckFreshState(Face& face, const char* when)
{
    ok(face.knob->callback(face.knob) == 0.0, "%s: knob not at 0\n", when);
    KeyEvents.clear();
    face.Update(0.005);  // equal to the threshold from 0.0: no event
    ok(KeyEvents.empty(), "%s: %u events for 0.0 -> 0.005\n", when, (unsigned)KeyEvents.size());
    ok(face.right_text[0] == 0 && face.left_text[0] == 0, "%s: readouts \"%s\" \"%s\", expected blank\n",
       when, face.right_text, face.left_text);
}

// Each row is a click, then a face update at 0.0, with the click's expected return and both
// readouts afterwards; the rows run in order, so each expects the knob where the rows before it
// left it.
void CheckBehaviour(GAUGEHDR* gauge, Face& face)
{
    // Clicks: the left half turns left, the right half right, the right button nothing.
    struct ClickCase {
        int x, y;
        uint32_t button;
        int returned;
        const char* left;
        const char* right;
    } clicks[] = {
        {150, 300, MOUSE_LEFT_SINGLE, 1, "  0", ""},
        {450, 300, MOUSE_LEFT_SINGLE, 1, "", ""},
        {450, 300, MOUSE_LEFT_SINGLE, 1, "", "  0"},
        {150, 300, MOUSE_RIGHT_SINGLE, 0, "", "  0"},
        {450, 300, MOUSE_RIGHT_SINGLE, 0, "", "  0"},
        {299, 300, MOUSE_LEFT_SINGLE, 1, "", ""},
        {300, 300, MOUSE_LEFT_SINGLE, 1, "", "  0"},
    };
    for (const ClickCase& c : clicks) {
        int returned = Click(gauge, c.x, c.y, c.button);
        face.Update(0.0);
        ok(returned == c.returned, "click (%d, %d) %#x returned %d\n", c.x, c.y, (unsigned)c.button, returned);
        ok(!strcmp(face.left_text, c.left) && !strcmp(face.right_text, c.right),
           "after click (%d, %d): readouts \"%s\" \"%s\", expected \"%s\" \"%s\"\n", c.x, c.y,
           face.left_text, face.right_text, c.left, c.right);
    }

    // From 100 to full right, and one more click that does nothing.
    for (int i = 0; i < 160; ++i)
        Click(gauge, 450, 300, MOUSE_LEFT_SINGLE);
    // Clicks past the limit leave the knob at 100, so the 160 clicks need only be enough to reach
    // it.
    face.Update(0.0);
    ok(face.knob->callback(face.knob) == 100.0, "knob at full right: %g\n", face.knob->callback(face.knob));
    ok(!strcmp(face.right_text, "100"), "right readout at full right \"%s\"\n", face.right_text);

    // The road of one event: 30 steps right, 558 from 0.40 to 0.45.
    for (int i = 0; i < 130; ++i)
        Click(gauge, 150, 300, MOUSE_LEFT_SINGLE);
    // Setting 0.40 first makes the measured step a change of 0.05 alone; -3000 and " 18" are what
    // the module gives at this knob position.
    face.Update(0.40);
    KeyEvents.clear();
    face.Update(0.45);
    // The size test comes first, so KeyEvents[0] is read only when one event was recorded.
    ok(KeyEvents.size() == 1 && KeyEvents[0].first == YawEvent && KeyEvents[0].second == -3000,
       "road of one event: %u events, first %#x %d\n", (unsigned)KeyEvents.size(),
       KeyEvents.empty() ? 0u : (unsigned)KeyEvents[0].first, KeyEvents.empty() ? 0 : KeyEvents[0].second);
    ok(!strcmp(face.right_text, " 18"), "right readout \"%s\", expected \" 18\"\n", face.right_text);

    // Full left: a fall sends the plain amount, a rise its negation.
    for (int i = 0; i < 300; ++i)
        Click(gauge, 10, 10, MOUSE_LEFT_SINGLE);
    KeyEvents.clear();
    // 300 clicks are more than enough to reach full left from any position, and the fall from 0.45
    // to 0.0 sends the plain amount.
    face.Update(0.0);
    ok(KeyEvents.size() == 1 && KeyEvents[0].second == -16000, "fall at full left sent %d\n",
       KeyEvents.empty() ? 0 : KeyEvents[0].second);
    KeyEvents.clear();
    face.Update(1.0);
    // The value is compared as unsigned bits; 0x3E80 is 16000, the negation of the -16000 sent for
    // the fall.
    ok(KeyEvents.size() == 1 && (uint32_t)KeyEvents[0].second == 0x00003E80u,
       "rise at full left sent %#x\n", KeyEvents.empty() ? 0u : (unsigned)KeyEvents[0].second);
    ok(!strcmp(face.left_text, "100"), "left readout at full left \"%s\"\n", face.left_text);
}

// The base the module's PE header asks for, read from the file.
uintptr_t PreferredBase(const char* path)
{
    // Returns 0 when the file cannot be read or its header is rejected, which makes the
    // --base-taken reservation check fail.
    std::vector<uint8_t> bytes;
    PeHeader header;
    std::string error;
    if (!ReadFileBytes(path, &bytes) || !ReadPeHeader(bytes.data(), bytes.size(), &header, &error))
        return 0;
    return uintptr_t(header.image_base);
}

}  // namespace

int main(int argc, char** argv)
{
    // The flag is recognised only as the exact third argument.
    const bool base_taken = argc == 3 && !strcmp(argv[2], "--base-taken");
    if (argc != 2 && !base_taken) {
        printf("usage: module_test PATH\\TO\\ZARO.gau [--base-taken]\n"
               "  --base-taken  reserve the module's preferred base first, so it is relocated\n");
        return 2;
    }
    const uintptr_t preferred = PreferredBase(argv[1]);
    // Reserving 64 KiB at the preferred base forces the loader to relocate; the reservation is
    // never released, so both loads are relocated.
    if (base_taken)
        ok(preferred && VirtualAlloc(reinterpret_cast<void*>(preferred), 0x10000, MEM_RESERVE, PAGE_NOACCESS),
           "cannot reserve the preferred base %#lx (error %lu)\n", (unsigned long)preferred,
           (unsigned long)GetLastError());
    HostPanelService services = RecordingServices();
    // The same services table serves both loads; it lives outside the loop because the module
    // keeps a pointer to it.
    for (int load = 1; load <= 2; ++load) {
        std::string error;
        std::unique_ptr<LoadedModule> module = LoadGaugeModule(argv[1], &services, &error);
        if (!ok(module != nullptr, "load %d: %s\n", load, error.c_str()))
            break;
        ok(module->records.gauges.size() == 1 && module->records.gauges[0].name == "TIY",
           "load %d: the module should hold one gauge, TIY\n", load);
        GAUGEHDR* gauge = module->header(0);
        // Compares the address where the library was mapped with the base its header asks for.
        const bool relocated = uintptr_t(module->library) != preferred;
        ok(relocated == base_taken, "load %d: at %p, preferred base %#lx\n", load, (void*)module->library,
           (unsigned long)preferred);
        // The module must hold the host's own table, not a copy.
        ok(module->imports->panels.address == &services, "service table not stored\n");
        ok(module->linkage->gauges[0] == gauge && module->linkage->gauges[1] == nullptr,
           "Linkage should list exactly gauge TIY\n");
        ok(gauge->header_version == 800, "header version %u\n", (unsigned)gauge->header_version);
        Face face = WalkFace(gauge);
        ok(face.root->kind == ELEMENT_TYPE_STATIC_IMAGE && face.root->bitmap == 4357,
           "root is not the face bitmap\n");
        ok(face.knob && face.knob->header.next == nullptr && face.knob->header.bitmap == 4358,
           "the chain should end at the knob\n");

        // On the second load this runs after the first load's clicks and events, so leftover state
        // would show as a non-zero knob or a readout.
        CheckFreshState(face, load == 1 ? "first load" : "second load");
        CheckRoutines(gauge, face.root);
        // Behaviour runs only on the first load, so the second load can check that its state was
        // not carried over.
        if (load == 1)
            CheckBehaviour(gauge, face);
        module.reset();
        // After reset frees the library, looking up its path must find no mapped module.
        ok(GetModuleHandleA(argv[1]) == nullptr, "load %d: the module is still mapped after FreeLibrary\n", load);
    }
    return wine_test_summary("module_test");
}
