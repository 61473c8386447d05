#include "gauge_host/loader/loaded_modules.h"

#include <string.h>

#include <atomic>

namespace {

// More than a 32-bit process holds at once; past it, the earliest entries
// are written over.
constexpr size_t NoteCount = 1024;
LoadedModuleNote Notes[NoteCount];
std::atomic<size_t> Noted{0};

}  // namespace

void NoteModuleLoaded(const char* path, const void* base, size_t size)
{
    const size_t index = Noted % NoteCount;
    LoadedModuleNote& note = Notes[index];
    note.base = 0;  // not found while it changes
    strncpy(note.path, path, sizeof note.path - 1);
    note.path[sizeof note.path - 1] = 0;
    note.end = uintptr_t(base) + size;
    note.base = uintptr_t(base);
    ++Noted;
}

const LoadedModuleNote* ModuleNoteAt(uintptr_t address)
{
    for (size_t i = Noted; i-- > 0 && Noted - i <= NoteCount;) {
        const LoadedModuleNote& note = Notes[i % NoteCount];
        if (note.base && address >= note.base && address < note.end)
            return &note;
    }
    return nullptr;
}
