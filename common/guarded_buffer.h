// guarded_buffer.h: memory the host hands a module to write into, laid out
// so that a write past its end faults at once, at the very write: the
// buffer ends where a page ends, and the page after it is one nothing may
// touch. Unguarded, such a write lands in the host's own data, and what
// fails later is blamed on another call, or the process dies unexplained.
//
// Usage:
//   GuardedBuffer text("text buffer", 256);  // zeroed
//   element->text = text.data();  // ...the module's callback writes there...
//   // where the fault is told, from the data address it reached:
//   if (const GuardedBuffer* overrun = GuardedBufferOverrunAt(address)) ...overrun->name(), ->size()...
//
// Buffers share blocks of pages, a page and its guard each, and a freed
// buffer's pages serve the next one: a panel of hundreds of readouts takes
// a few megabytes of address space, not a reservation each (64 KiB on
// Windows). When no block can be had, the new handler is called, as
// operator new calls it. Made, freed and looked up on one thread.
#pragma once

#include <stddef.h>
#include <stdint.h>

class GuardedBuffer {
public:
    // size: at most a page (4 KiB).
    GuardedBuffer(const char* name, size_t size);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    char* data() const { return data_; }
    size_t size() const { return size_; }
    const char* name() const { return name_; }

private:
    const char* name_;
    size_t size_;
    char* data_;
};

// The live buffer whose guard page holds address; null for any other.
const GuardedBuffer* GuardedBufferOverrunAt(uintptr_t address);
