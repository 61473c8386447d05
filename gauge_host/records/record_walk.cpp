/*
 * Walks a gauge module's records in its loaded image, checking pointers, lengths and counts
 * against the image before following them, so a malformed module gives an error message.
 * WalkModule reads the linkage, checks its identifier and version, finds the panel service import
 * slot, then calls WalkGauge on each listed gauge header. WalkGauge reads the gauge header, its
 * name and its routine pointers, then walks the element tree with WalkElements and the mouse list
 * with WalkMouseAreas. Errors from those two walks are prefixed with the gauge's name. Reads go
 * through Read or MemorySpan::Contains, and the loops over lists are capped by the Max constants.
 */
#include "gauge_host/records/record_walk.h"
#include "common/set_error.h"

#include <stdio.h>
#include <string.h>

#include <set>

namespace {

// 0x and at least four hex digits, as identifiers and versions are written.
std::string Hex4Digits(uint32_t value)
{
    // %04X pads to four digits but prints more when needed, so 0x12345 keeps all five.
    char text[16];
    snprintf(text, sizeof text, "0x%04X", unsigned(value));
    return text;
}

template <class T>
bool Read(const MemorySpan& image, uintptr_t address, T* out)
{
    // Fails both when a T would not lie whole in the image and when the address is not aligned for
    // T. Only then is it copied into out.
    if (!image.Contains(address, sizeof(T)) || address % alignof(T) != 0)
        return false;
    memcpy(out, image.At(address), sizeof(T));
    return true;
}

uintptr_t Address(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

// A pointer a record may hold: null, or somewhere in the image.
bool InImageOrNull(const MemorySpan& image, const void* pointer)
{
    // Only a single byte at the pointer is checked to lie in the image.
    return !pointer || image.Contains(Address(pointer), 1);
}

bool ReadText(const MemorySpan& image, const char* pointer, std::string* text, const std::string& what,
              std::string* error)
{
    text->clear();
    // A null pointer gives empty text, not an error.
    if (!pointer)
        return true;
    const uintptr_t address = Address(pointer);
    // Each byte is checked on its own, since the text may end right at the image's edge. Up to
    // MaxTextLength characters and the terminator are read, so text exactly MaxTextLength long
    // passes and one longer fails.
    for (int i = 0; i <= MaxTextLength; ++i) {
        if (!image.Contains(address + i, 1))
            return SetError(error, what + " at " + HexAddress(address) + " runs outside the module");
        const char c = *static_cast<const char*>(image.At(address + i));
        if (!c)
            return true;
        text->push_back(c);
    }
    return SetError(error, what + " at " + HexAddress(address) + " is longer than " + std::to_string(MaxTextLength) +
                               " characters");
}

bool CoordinateOk(int32_t value) { return value >= -MaxCoordinate && value <= MaxCoordinate; }

// A zero-terminated list of pointers, as next lists and element lists are.
bool ReadPointerList(const MemorySpan& image, uintptr_t list, std::vector<uintptr_t>* entries,
                     const std::string& what, std::string* error)
{
    entries->clear();
    // Entry i lies at list + i pointer widths, and Read also demands pointer alignment. At most
    // MaxListEntries non-zero entries may come before the zero.
    for (int i = 0; i <= MaxListEntries; ++i) {
        void* entry;
        if (!Read(image, list + i * sizeof(void*), &entry))
            return SetError(error, what + " at " + HexAddress(list) + " runs outside the module before its zero entry");
        if (!entry)
            return true;
        entries->push_back(Address(entry));
    }
    return SetError(error, what + " at " + HexAddress(list) + " has no zero entry within " +
                               std::to_string(MaxListEntries) + " entries");
}

bool ReadElement(const MemorySpan& image, ElementRecord* element, std::string* error)
{
    const std::string what = "element " + HexAddress(element->address);
    // The common header comes first. Its kind decides whether the larger string or needle record
    // is then read again from the same address.
    if (!Read(image, element->address, &element->header))
        return SetError(error, what + " lies outside the module or is misaligned");
    const ELEMENT_HEADER& h = element->header;
    if (!CoordinateOk(h.position.x) || !CoordinateOk(h.position.y) || !CoordinateOk(h.offset.x) ||
        !CoordinateOk(h.offset.y))
        return SetError(error, what + ": position or offset beyond +-" + std::to_string(MaxCoordinate));
    switch (h.kind) {
    case ELEMENT_TYPE_STATIC_IMAGE:
        return true;
    case ELEMENT_TYPE_STRING: {
        if (!Read(image, element->address, &element->string))
            return SetError(error, what + ": string record runs outside the module or is misaligned");
        const ELEMENT_STRING& s = element->string;
        if (!InImageOrNull(image, (const void*)s.callback))
            return SetError(error, what + ": callback " + HexAddress(Address((const void*)s.callback)) +
                                       " is outside the module");
        if (s.box_width < 0 || s.box_height < 0 || s.box_width > MaxCoordinate || s.box_height > MaxCoordinate)
            return SetError(error, what + ": box " + std::to_string(s.box_width) + " x " +
                                       std::to_string(s.box_height) + " is not a size");
        if (s.max_chars > MaxStringChars)
            return SetError(error, what + ": longest text of " + std::to_string(s.max_chars) + " characters; at most " +
                                       std::to_string(MaxStringChars));
        // The font face is copied out last, and its failure becomes the element's failure.
        return ReadText(image, s.font_face, &element->font_face, what + ": font face", error);
    }
    case ELEMENT_TYPE_NEEDLE: {
        if (!Read(image, element->address, &element->needle))
            return SetError(error, what + ": needle record runs outside the module or is misaligned");
        const ELEMENT_NEEDLE& n = element->needle;
        if (!InImageOrNull(image, (const void*)n.callback))
            return SetError(error, what + ": callback " + HexAddress(Address((const void*)n.callback)) +
                                       " is outside the module");
        // A needle without an angle table is complete here. One with a table needs 2 to MaxAngles
        // entries, each read and alignment-checked on its own.
        if (!n.angle_table)
            return true;
        if (n.angle_count < 2 || n.angle_count > MaxAngles)
            return SetError(error, what + ": angle table of " + std::to_string(n.angle_count) + " entries; 2 to " +
                                       std::to_string(MaxAngles));
        element->angles.resize(n.angle_count);
        for (uint32_t i = 0; i < n.angle_count; ++i)
            if (!Read(image, Address(n.angle_table) + i * sizeof(NeedleAngle), &element->angles[i]))
                return SetError(error, what + ": angle table runs outside the module or is misaligned");
        return true;
    }
    default:
        return SetError(error, what + ": unknown element kind " + std::to_string(h.kind) +
                                   " (0 static image, 1 needle, 2 string)");
    }
}

bool WalkElements(const MemorySpan& image, uintptr_t element_list, GaugeRecords* gauge, std::string* error)
{
    std::vector<uintptr_t> roots;
    // A null list and a list whose first entry is zero are both errors, since a gauge needs a
    // root.
    if (!element_list)
        return SetError(error, "null element list: the gauge has no root element");
    if (!ReadPointerList(image, element_list, &roots, "element list", error))
        return false;
    if (roots.empty())
        return SetError(error, "null root: the element list's first entry is zero");

    // Depth first, an element before its next list, the list in order.
    struct Pending {
        uintptr_t address;
        int depth;
        uintptr_t reached_from;
    };
    std::vector<Pending> stack;
    // Roots are pushed in reverse so the first is popped first, and next lists are pushed the same
    // way. Roots A and B, with A's next list [C, D], are visited A, C, D, B, the order TreePlaces
    // numbers.
    for (size_t i = roots.size(); i-- > 0;)
        stack.push_back({roots[i], 0, 0});
    std::set<uintptr_t> seen;
    while (!stack.empty()) {
        const Pending pending = stack.back();
        stack.pop_back();
        // Any element reached twice is an error, whether through a loop or through a second list
        // that shares it. The message names the element it was reached from.
        if (!seen.insert(pending.address).second)
            return SetError(error, "element " + HexAddress(pending.address) + " is reached again from element " +
                                       HexAddress(pending.reached_from) + ": the element chain loops");
        // Checked before the element is read, so at most MaxElements elements are ever recorded.
        if (int(gauge->elements.size()) == MaxElements)
            return SetError(error, "more than " + std::to_string(MaxElements) + " elements");
        ElementRecord element;
        element.address = pending.address;
        element.depth = pending.depth;
        if (!ReadElement(image, &element, error))
            return false;
        // live holds image.At of the element's address, beside the copied header.
        element.live = image.At(pending.address);
        if (element.header.next) {
            std::vector<uintptr_t> next;
            if (!ReadPointerList(image, Address(element.header.next), &next,
                                 "next list of element " + HexAddress(element.address), error))
                return false;
            // The children are pushed one level deeper and remember this element for the
            // repeat-visit message.
            for (size_t i = next.size(); i-- > 0;)
                stack.push_back({next[i], pending.depth + 1, element.address});
        }
        gauge->elements.push_back(std::move(element));
    }
    return true;
}

// Keeps the parents open at entry i; false with the error when the entry
// breaks the nesting. *ended when it is the end entry.
bool NestEntry(const MOUSERECT& r, int i, const std::string& what, std::vector<int>* open, bool* ended,
               std::string* error)
{
    switch (r.type) {
    case MOUSE_END:
        // The end entry must close every parent. The message names the innermost parent still
        // open, numbered from 1.
        if (!open->empty())
            return SetError(error, "mouse list ends with the parent of entry " + std::to_string(open->back() + 1) +
                                       " still open");
        *ended = true;
        return true;
    case MOUSE_PARENT:
        // The depth is capped before the push, so open never holds more than MaxMouseNesting
        // parents.
        if (int(open->size()) == MaxMouseNesting)
            return SetError(error, what + ": parents nested deeper than " + std::to_string(MaxMouseNesting));
        // The parent's own index is pushed. Entries after it take that index as their parent until
        // its end entry pops it.
        open->push_back(i);
        return true;
    case MOUSE_PARENT_END:
        if (open->empty())
            return SetError(error, what + ": end of parent without a parent");
        open->pop_back();
        return true;
    // Children and user entries must sit inside a parent and leave the nesting unchanged.
    case MOUSE_CHILD:
    case MOUSE_USER:
        if (open->empty())
            return SetError(error, what + ": " + (r.type == MOUSE_CHILD ? "child" : "user entry") +
                                       " outside any parent");
        return true;
    default:
        return SetError(error, what + ": unknown entry type " + std::to_string(r.type));
    }
}

// The entry's box, and its tooltip or function.
bool ReadAreaContent(const MemorySpan& image, const std::string& what, MouseAreaRecord* area, std::string* error)
{
    const MOUSERECT& r = area->rect;
    // A box needs a position within +-MaxCoordinate and a width and height of 0 to MaxCoordinate.
    if (!CoordinateOk(r.x) || !CoordinateOk(r.y) || r.width < 0 || r.height < 0 || r.width > MaxCoordinate ||
        r.height > MaxCoordinate)
        return SetError(error, what + ": box " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                                   std::to_string(r.width) + " x " + std::to_string(r.height) + " is not a box");
    // A user entry's action is read as tooltip text. For parents, parent ends and children, it is
    // a function pointer and is only checked to lie in the image or be null.
    if (r.type == MOUSE_USER)
        return ReadText(image, r.action.tooltip, &area->tooltip, what + ": tooltip", error);
    if (!InImageOrNull(image, (const void*)r.action.function))
        return SetError(error, what + ": function " + HexAddress(Address((const void*)r.action.function)) +
                                   " is outside the module");
    return true;
}

bool WalkMouseAreas(const MemorySpan& image, uintptr_t list, GaugeRecords* gauge, std::string* error)
{
    // A gauge without a mouse list is not an error; it simply has no areas.
    if (!list)
        return true;
    std::vector<int> open;  // indexes of the parents not yet closed
    for (int i = 0; i < MaxMouseEntries; ++i) {
        MouseAreaRecord area;
        area.address = list + i * sizeof(MOUSERECT);
        const std::string what = "mouse area entry " + std::to_string(i + 1);
        if (!Read(image, area.address, &area.rect))
            return SetError(error, what + " at " + HexAddress(area.address) +
                                       " runs outside the module: the mouse list has no end entry");
        // The parent is taken before NestEntry runs. A parent therefore records its enclosing
        // parent, not itself, and a parent end records the parent it closes.
        area.parent = open.empty() ? -1 : open.back();
        bool ended = false;
        if (!NestEntry(area.rect, i, what, &open, &ended, error))
            return false;
        // The end entry is not stored.
        if (ended)
            return true;
        if (!ReadAreaContent(image, what, &area, error))
            return false;
        // Every entry before the end entry is stored, parent ends included. An index recorded as a
        // parent is thus that parent's position in mouse_areas.
        gauge->mouse_areas.push_back(std::move(area));
    }
    return SetError(error, "the mouse list has no end entry within " + std::to_string(MaxMouseEntries) + " entries");
}

}  // namespace

std::string HexAddress(uintptr_t address)
{
    char text[24];
    // The digits are padded to a pointer's width: 8 hex digits when pointers are 4 bytes, 16 when
    // they are 8.
    snprintf(text, sizeof text, "0x%0*llX", int(sizeof(void*) * 2), (unsigned long long)address);
    return text;
}

bool WalkGauge(const MemorySpan& image, uintptr_t header, GaugeRecords* gauge, std::string* error)
{
    *gauge = {};
    gauge->header_address = header;
    if (!Read(image, header, &gauge->header))
        return SetError(error, "gauge header " + HexAddress(header) + " lies outside the module or is misaligned");
    const GAUGEHDR& h = gauge->header;
    if (!ReadText(image, h.gauge_name, &gauge->name, "gauge name", error))
        return false;
    const std::string what = "gauge \"" + gauge->name + "\": ";
    // Each of the seven routines may be null, but any non-null one must point into the image.
    for (const void* routine : {(const void*)h.query, (const void*)h.install, (const void*)h.initialize,
                                (const void*)h.update, (const void*)h.generate, (const void*)h.draw,
                                (const void*)h.kill})
        if (!InImageOrNull(image, routine))
            return SetError(error, what + "routine " + HexAddress(Address(routine)) + " is outside the module");
    if (!WalkElements(image, Address(h.element_list), gauge, error) ||
        !WalkMouseAreas(image, Address(h.mouse_areas), gauge, error)) {
        *error = what + *error;
        return false;
    }
    return true;
}

bool WalkModule(const MemorySpan& image, uintptr_t import_table, uintptr_t linkage, ModuleRecords* module,
                std::string* error)
{
    *module = {};
    if (!Read(image, linkage, &module->linkage))
        return SetError(error, "Linkage at " + HexAddress(linkage) + " lies outside the module or is misaligned");
    const GAUGESLINKAGE& l = module->linkage;
    // Both the identifier and the version must match exactly.
    if (l.module_identifier != MODULE_IDENTIFIER)
        return SetError(error, "Linkage module identifier " + Hex4Digits(l.module_identifier) + ", expected " +
                                   Hex4Digits(MODULE_IDENTIFIER));
    if (l.module_version != MODULE_VERSION)
        return SetError(error,
                        "module version " + Hex4Digits(l.module_version) + ", expected " + Hex4Digits(MODULE_VERSION));
    if (!InImageOrNull(image, (const void*)l.module_init) || !InImageOrNull(image, (const void*)l.module_deinit))
        return SetError(error, "Linkage names an init or deinit routine outside the module");

    for (int i = 0;; ++i) {
        ImportEntry entry;
        const uintptr_t address = import_table + i * sizeof(ImportEntry);
        // At most MaxListEntries entries are read before the all-zero end entry.
        if (i == MaxListEntries || !Read(image, address, &entry))
            return SetError(error, "ImportTable has no end entry within the module");
        if (entry.identifier == 0 && entry.address == nullptr)
            break;
        // Only the first panel entry is kept. service_entry is the image address of that entry's
        // address field, not the value stored there.
        if (entry.identifier == IMPORT_PANELS && !module->service_entry)
            module->service_entry = address + offsetof(ImportEntry, address);
    }
    if (!module->service_entry)
        return SetError(error, "ImportTable has no panel service entry (identifier " + Hex4Digits(IMPORT_PANELS) + ")");

    std::vector<uintptr_t> headers;
    const uintptr_t list = linkage + offsetof(GAUGESLINKAGE, gauges);
    for (int i = 0;; ++i) {
        void* header;
        // The gauge list lies inline in the linkage at its gauges field. Stopping at i > MaxGauges
        // allows MaxGauges gauges and then the zero entry.
        if (i > MaxGauges || !Read(image, list + i * sizeof(void*), &header))
            return SetError(error, "Linkage's gauge list has no zero entry within the module");
        if (!header)
            break;
        headers.push_back(Address(header));
    }
    if (headers.empty())
        return SetError(error, "Linkage lists no gauge");
    for (uintptr_t header : headers) {
        // Each gauge's slot is added before it is walked, so after a failure module->gauges ends
        // with the partly walked gauge.
        module->gauges.emplace_back();
        if (!WalkGauge(image, header, &module->gauges.back(), error))
            return false;
    }
    return true;
}
