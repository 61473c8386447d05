/*
 * Parses a Windows module's PE headers from a byte buffer, checking each offset with Within before
 * reading it. ReadFileHeader finds the MZ and PE signatures and fills HeaderPlaces with where the
 * optional header lies, its size, and the section count. ReadOptionalHeader picks the 32-bit or
 * 64-bit layout by the magic and reads the image base, image size and data directories.
 * ReadSections reads the section table after the optional header. ReadPeHeader runs all three in
 * order, while CheckModuleHead first judges the file's kind from the file header alone.
 */
#include "gauge_host/records/pe_header.h"

#include <algorithm>

#include "common/byte_order.h"
#include "common/set_error.h"
#include "common/text_format.h"

namespace {

// The DOS header's field that gives the offset of "PE\0\0".
constexpr size_t PeOffsetField = 0x3C;
// From "PE\0\0": the 20-byte file header, then the optional header.
constexpr size_t FileHeaderBytes = 4 + 20, OptionalMagicBytes = 2;
// A section table entry takes 40 bytes; a data directory entry is an address and a size of 4 bytes
// each.
constexpr size_t SectionEntryBytes = 40, DirectoryEntryBytes = 8;
constexpr uint16_t MachineI386 = 0x014C, MachineAmd64 = 0x8664, MachineArm64 = 0xAA64;
constexpr uint16_t CharacteristicsDll = 0x2000;
constexpr uint16_t OptionalMagicPe32 = 0x10B, OptionalMagicPe32Plus = 0x20B;

// Where the two optional header layouts keep what is read of them.
struct OptionalLayout {
    // Offsets from the optional header's start: the image base and its width in bytes, the image
    // size, the directory count, and where the directory entries begin.
    size_t image_base, image_base_bytes, image_size, directory_count, directories;
};
constexpr OptionalLayout Pe32Layout = {28, 4, 56, 92, 96}, Pe32PlusLayout = {24, 8, 56, 108, 112};

// What the file header says of the rest.
struct HeaderPlaces {
    size_t optional = 0, optional_size = 0;
    unsigned sections = 0;
};

// Checking offset <= size first lets size - offset never wrap, so no sum can overflow. Offset 10
// with length 8 in a 16-byte buffer fails, since 8 > 6.
bool Within(size_t offset, size_t length, size_t size) { return offset <= size && length <= size - offset; }

// "MZ", "PE\0\0", the file header and the optional header's magic: what
// the file is.
bool ReadFileHeader(const uint8_t* bytes, size_t size, PeHeader* header, HeaderPlaces* places, std::string* error)
{
    // The 4-byte field at 0x3C must lie in the buffer before it is read, so a buffer of 63 bytes
    // or fewer fails here.
    if (size < PeOffsetField + 4 || bytes[0] != 'M' || bytes[1] != 'Z')
        return SetError(error, "not a Windows module (no MZ header)");
    const size_t pe = LittleEndian32(bytes + PeOffsetField);
    // The check covers the signature, the 20-byte file header and the 2-byte magic, so every fixed
    // offset from pe read below lies inside the buffer.
    if (!Within(pe, FileHeaderBytes + OptionalMagicBytes, size) || bytes[pe] != 'P' || bytes[pe + 1] != 'E' ||
        bytes[pe + 2] || bytes[pe + 3])
        return SetError(error, "not a Windows module (an MZ file without a PE header)");
    header->machine = LittleEndian16(bytes + pe + 4);
    header->time_stamp = LittleEndian32(bytes + pe + 8);
    header->characteristics = LittleEndian16(bytes + pe + 22);
    // The section count and optional header size are only stored here. Their bounds are checked
    // later, by ReadOptionalHeader and ReadSections.
    places->sections = LittleEndian16(bytes + pe + 6);
    places->optional = pe + FileHeaderBytes;
    places->optional_size = LittleEndian16(bytes + pe + 20);
    header->magic = LittleEndian16(bytes + places->optional);
    return true;
}

bool ReadOptionalHeader(const uint8_t* bytes, size_t size, const HeaderPlaces& places, PeHeader* header,
                        std::string* error)
{
    // Any magic other than PE32 takes the PE32+ layout. ReadPeHeader rejects unknown magics before
    // this is called.
    const OptionalLayout& layout = header->magic == OptionalMagicPe32 ? Pe32Layout : Pe32PlusLayout;
    // The optional header must reach at least the start of the directories, so every fixed field
    // read below lies inside it. The whole claimed size must also lie in the buffer.
    if (places.optional_size < layout.directories || !Within(places.optional, places.optional_size, size))
        return SetError(error, "a Windows module whose optional header is cut short");
    const uint8_t* o = bytes + places.optional;
    header->image_base = LittleEndian32(o + layout.image_base);
    // PE32+ keeps an 8-byte base, read as two little-endian words, the low one first.
    if (layout.image_base_bytes == 8)
        header->image_base |= uint64_t(LittleEndian32(o + layout.image_base + 4)) << 32;
    header->image_size = LittleEndian32(o + layout.image_size);
    // Only the entries that fit the optional header count, whatever it claims.
    const size_t count = std::min<size_t>(LittleEndian32(o + layout.directory_count),
                                          (places.optional_size - layout.directories) / DirectoryEntryBytes);
    // Both vectors are cleared before filling, so a reused PeHeader keeps no entries from an
    // earlier read. For the count, a 224-byte PE32 optional header fits (224 - 96) / 8 = 16
    // entries, so a claimed count of 100 reads 16.
    header->directories.clear();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = o + layout.directories + DirectoryEntryBytes * i;
        header->directories.push_back({LittleEndian32(entry), LittleEndian32(entry + 4)});
    }
    return true;
}

bool ReadSections(const uint8_t* bytes, size_t size, const HeaderPlaces& places, PeHeader* header,
                  std::string* error)
{
    // The table starts where the optional header's size field says it ends, not where the layout's
    // known fields end.
    const size_t table = places.optional + places.optional_size;
    // There are at most 65535 sections of 40 bytes each, so the product stays far below size_t's
    // limit.
    if (!Within(table, places.sections * SectionEntryBytes, size))
        return SetError(error, "a Windows module whose section table is cut short");
    header->sections.clear();
    for (unsigned i = 0; i < places.sections; ++i) {
        const uint8_t* entry = bytes + table + SectionEntryBytes * i;
        // Each entry is stored as virtual address (offset 12), virtual size (8), raw data offset
        // (20) and raw data size (16), in PeSection's field order.
        header->sections.push_back({LittleEndian32(entry + 12), LittleEndian32(entry + 8), LittleEndian32(entry + 20),
                                    LittleEndian32(entry + 16)});
    }
    return true;
}

}  // namespace

PeDirectory PeHeader::Directory(PeDirectoryIndex index) const
{
    // An index past the entries the header holds gives a zero address and size, the same as an
    // absent directory.
    return size_t(index) < directories.size() ? directories[index] : PeDirectory{};
}

bool PeHeader::FileOffset(uint32_t address, uint32_t size, size_t* offset) const
{
    // Only file data is searched, and the first section that holds the range wins. The
    // subtractions keep every test free of overflow. For a section at 0x1000 with 0x200 file
    // bytes, address 0x1100 with size 0x100 maps to file_offset + 0x100, but size 0x101 fails.
    for (const PeSection& s : sections)
        if (address >= s.address && address - s.address < s.file_size && size <= s.file_size - (address - s.address)) {
            *offset = size_t(s.file_offset) + (address - s.address);
            return true;
        }
    return false;
}

bool ReadPeHeader(const uint8_t* bytes, size_t size, PeHeader* header, std::string* error)
{
    HeaderPlaces places;
    if (!ReadFileHeader(bytes, size, header, &places, error))
        return false;
    // ReadFileHeader only reads the magic; it is judged here, before ReadOptionalHeader picks a
    // layout from it.
    if (header->magic != OptionalMagicPe32 && header->magic != OptionalMagicPe32Plus)
        return SetError(error, Format("a Windows module of an unknown kind (optional header 0x%04X)", header->magic));
    // The first step that fails stops the rest and leaves its own message in error.
    return ReadOptionalHeader(bytes, size, places, header, error) && ReadSections(bytes, size, places, header, error);
}

// What the file is comes first, from its file header alone; then whether
// the rest of its headers is there.
bool CheckModuleHead(const uint8_t* bytes, size_t size, std::string* error)
{
    PeHeader header;
    HeaderPlaces places;
    if (!ReadFileHeader(bytes, size, &header, &places, error))
        return false;
    // 64-bit is judged first, by machine or by a PE32+ magic, so such files get this message
    // instead of the generic machine one. An i386 machine with a PE32+ magic is also reported as
    // x86-64.
    if (header.machine == MachineAmd64 || header.machine == MachineArm64 || header.magic == OptionalMagicPe32Plus)
        return SetError(error, std::string("a 64-bit (") + (header.machine == MachineArm64 ? "ARM64" : "x86-64") +
                               ") module; gauge modules are 32-bit x86 DLLs");
    if (header.machine != MachineI386 || header.magic != OptionalMagicPe32)
        return SetError(error, Format("a module for machine 0x%04X; gauge modules are 32-bit x86 DLLs", header.machine));
    if (!(header.characteristics & CharacteristicsDll))
        return SetError(error, "a Windows program, not a DLL");
    // Once the kind is right, the full read still fails a DLL whose optional header or section
    // table is cut short.
    return ReadPeHeader(bytes, size, &header, error);
}
