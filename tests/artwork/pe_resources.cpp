// The PE header's resource directory entry gives the directory's address,
// mapped to a file offset through the section table. Every read is
// bounds-checked, since the tests also feed it damaged files.
#include "tests/artwork/pe_resources.h"

#include "common/byte_order.h"
#include "common/set_error.h"
#include "common/file_bytes.h"
#include "gauge_host/records/pe_header.h"

namespace {

// Reader owns the file bytes; U16, U32 and At do no bounds checking, so every caller checks Has
// first.
class Reader {
public:
    explicit Reader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Testing offset first and then comparing size against the bytes that remain avoids offset +
    // size overflowing; for example, offset 10 in an 8-byte file fails the first test.
    bool Has(size_t offset, size_t size) const { return offset <= bytes_.size() && size <= bytes_.size() - offset; }
    uint16_t U16(size_t offset) const { return LittleEndian16(At(offset)); }
    uint32_t U32(size_t offset) const { return LittleEndian32(At(offset)); }
    const uint8_t* At(size_t offset) const { return bytes_.data() + offset; }

private:
    std::vector<uint8_t> bytes_;
};

// resource_offset and resource_size give the file offset and declared length of the resource
// directory and are set by ReadPeResources before any table is read. Offsets inside directory
// entries are relative to resource_offset.
struct Image {
    const Reader& file;
    const PeHeader& header;
    uint32_t resource_offset = 0, resource_size = 0;

    // File offset of size bytes at an address, if they lie in a section's file data.
    bool Map(uint32_t rva, uint32_t size, size_t* offset) const
    {
        // The section mapping alone does not prove that the bytes exist, because a file cut short
        // can still declare them, so Has confirms it.
        return header.FileOffset(rva, size, offset) && file.Has(*offset, size);
    }
};

// Names in the directory are counted UTF-16 strings; the tests only meet ASCII.
bool ReadName(const Image& image, uint32_t offset, std::string* name, std::string* error)
{
    const size_t at = size_t(image.resource_offset) + offset;
    // A name offset must lie inside the directory's declared size and inside the file.
    if (offset >= image.resource_size || !image.file.Has(at, 2))
        return SetError(error, "resource name outside the directory");
    const uint16_t length = image.file.U16(at);
    // The length counts UTF-16 units, so the string takes two bytes per unit after its 2-byte
    // count.
    if (!image.file.Has(at + 2, size_t(length) * 2))
        return SetError(error, "resource name runs past the end of the file");
    name->clear();
    for (uint16_t i = 0; i < length; ++i) {
        const uint16_t c = image.file.U16(at + 2 + 2 * i);
        // Any unit outside ASCII becomes '?', so two different non-ASCII names can read as equal.
        name->push_back(c < 0x80 ? char(c) : '?');
    }
    return true;
}

// One directory table: calls visit(number, name, entry's target, is_subdirectory).
template <typename Visit>
bool ReadTable(const Image& image, uint32_t offset, Visit visit, std::string* error)
{
    const size_t at = size_t(image.resource_offset) + offset;
    if (offset >= image.resource_size || !image.file.Has(at, 16))
        return SetError(error, "resource directory table outside the section");
    // The count is the named entries at +12 plus the numbered entries at +14, added as unsigned so
    // that two counts of 65535 cannot wrap; each entry takes 8 bytes after the 16-byte table
    // header.
    const unsigned entries = unsigned(image.file.U16(at + 12)) + image.file.U16(at + 14);
    if (!image.file.Has(at + 16, size_t(entries) * 8))
        return SetError(error, "resource directory entries run past the end of the file");
    for (unsigned i = 0; i < entries; ++i) {
        const uint32_t name = image.file.U32(at + 16 + 8 * i), target = image.file.U32(at + 20 + 8 * i);
        std::string text;
        // A set high bit in the name field marks an offset to a name string; otherwise the field
        // is the numeric id, so visit receives 0 for named entries and empty text for numbered
        // ones.
        if ((name & 0x80000000u) && !ReadName(image, name & 0x7FFFFFFFu, &text, error))
            return false;
        // When visit returns false the walk stops at once, and the error has already been set by
        // that visit.
        if (!visit(name & 0x80000000u ? 0 : name, text, target & 0x7FFFFFFFu, (target & 0x80000000u) != 0))
            return false;
    }
    return true;
}

// The directory walk has three levels: type, then name or id, then language, and it ends in
// 16-byte data entries. Each leaf becomes one PeResource, appended in directory order.
bool ReadResources(const Image& image, std::vector<PeResource>* resources, std::string* error)
{
    return ReadTable(
        image, 0,
        [&](uint32_t type, const std::string& type_name, uint32_t names, bool is_table) {
            if (!is_table)
                return SetError(error, "resource type entry is not a directory");
            return ReadTable(
                image, names,
                [&](uint32_t id, const std::string& id_name, uint32_t languages, bool is_table) {
                    if (!is_table)
                        return SetError(error, "resource name entry is not a directory");
                    return ReadTable(
                        image, languages,
                        [&](uint32_t language, const std::string&, uint32_t entry, bool is_table) {
                            const size_t at = size_t(image.resource_offset) + entry;
                            if (is_table || entry >= image.resource_size || !image.file.Has(at, 16))
                                return SetError(error, "bad resource data entry");
                            // The data entry's address is an image address rather than an offset
                            // into the directory, so it is mapped through the section table.
                            const uint32_t rva = image.file.U32(at), size = image.file.U32(at + 4);
                            size_t offset;
                            if (!image.Map(rva, size, &offset))
                                return SetError(error, "resource data outside the file");
                            PeResource resource;
                            resource.type = type;
                            resource.id = id;
                            resource.language = language;
                            resource.type_name = type_name;
                            resource.id_name = id_name;
                            // Map has already checked that size bytes at offset lie within the
                            // file.
                            resource.data.assign(image.file.At(offset), image.file.At(offset) + size);
                            resources->push_back(std::move(resource));
                            return true;
                        },
                        error);
                },
                error);
        },
        error);
}


}  // namespace

bool ReadPeResources(const std::string& path, std::vector<PeResource>* resources, std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, &bytes))
        return SetError(error, "cannot read " + path);
    PeHeader header;
    if (!ReadPeHeader(bytes.data(), bytes.size(), &header, error))
        return false;
    const PeDirectory directory = header.Directory(PeResources);
    resources->clear();
    // An address of zero means the module has no resources, which is a success with an empty list.
    if (directory.address == 0)
        return true;  // a module without resources
    // The header has already been read from these bytes, so they are moved into the Reader only at
    // this point.
    const Reader file(std::move(bytes));
    Image image{file, header};
    size_t offset;
    if (!image.Map(directory.address, directory.size, &offset))
        return SetError(error, "resource directory outside the file");
    image.resource_offset = uint32_t(offset);
    image.resource_size = directory.size;
    return ReadResources(image, resources, error);
}

const PeResource* FindPeResource(const std::vector<PeResource>& resources, uint32_t type, uint32_t id)
{
    // The first match in directory order wins, and named types or names never match.
    for (const PeResource& r : resources)
        if (r.type == type && r.id == id && r.type_name.empty() && r.id_name.empty())
            return &r;
    return nullptr;
}
