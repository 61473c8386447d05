// pe_header.h: a Windows module's PE headers, read from its first bytes
// with every field checked to lie within them: what the file is (a 32-bit
// x86 DLL is the only kind of module this host loads; any other gets a
// plain answer rather than a loader error number), where its image wants
// to lie and how large it is, its data directories and its sections.
//
// Usage:
//   if (!CheckModuleHead(head, size, &error)) ...  // not a module this host loads
//   PeHeader header;
//   if (!ReadPeHeader(bytes, size, &header, &error)) ...
//   const PeDirectory exports = header.Directory(PeExports);
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// Enough of a file's start to reach its PE header in any ordinary module.
constexpr size_t PeHeadBytes = 4096;

enum PeDirectoryIndex { PeExports = 0, PeResources = 2 };

struct PeDirectory {
    uint32_t address = 0, size = 0;  // address relative to the image's base; 0 when absent
};

struct PeSection {
    uint32_t address, size;           // in the image, relative to its base
    uint32_t file_offset, file_size;  // its data in the file
};

struct PeHeader {
    uint16_t machine = 0, characteristics = 0;
    uint16_t magic = 0;  // the optional header's: 32-bit or 64-bit layout
    uint32_t time_stamp = 0;
    uint64_t image_base = 0;  // the preferred base
    uint32_t image_size = 0;
    std::vector<PeDirectory> directories;
    std::vector<PeSection> sections;

    // The entry, or an empty one where the header has none.
    PeDirectory Directory(PeDirectoryIndex index) const;
    // Where size bytes at an image address lie in the file, when they lie
    // within one section's file data.
    bool FileOffset(uint32_t address, uint32_t size, size_t* offset) const;
};

// The headers in bytes[0, size): false with the reason when they are not
// there whole.
bool ReadPeHeader(const uint8_t* bytes, size_t size, PeHeader* header, std::string* error);
// Whether bytes begin a 32-bit x86 DLL, and if not, what they are instead.
bool CheckModuleHead(const uint8_t* bytes, size_t size, std::string* error);
