// loaded_modules.h: every gauge module this process has loaded -- its path
// as the run named it and the addresses its image held -- kept after it is
// unloaded, so whatever turns up at an address later (a fault, a thread it
// started) can still be put down to it.
//
// Usage:
//   NoteModuleLoaded("bad_modules/x.gau", library, image_size);
//   const LoadedModuleNote* module = ModuleNoteAt(address);  // null: none
//
// Read from fault filters and other threads: a fixed table, each entry
// written whole before the count that shows it.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct LoadedModuleNote {
    char path[260];
    uintptr_t base, end;
};

void NoteModuleLoaded(const char* path, const void* base, size_t size);
// The module whose image holds (or held) address, the latest loaded there.
const LoadedModuleNote* ModuleNoteAt(uintptr_t address);
