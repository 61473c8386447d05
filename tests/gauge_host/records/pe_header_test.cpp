// A module's PE headers: a good 32-bit DLL's fields read right, the 64-bit
// layout's wider base, and each kind of file that is not a module this host
// loads named for what it is.
#include <gtest/gtest.h>

#include <functional>

#include "common/byte_order.h"
#include "gauge_host/records/pe_header.h"

namespace {

constexpr size_t Pe = 0x80;  // where "PE\0\0" lies in the made headers
constexpr size_t Optional = Pe + 24;
constexpr size_t Pe32OptionalBytes = 96 + 16 * 8;

// A 32-bit x86 DLL's headers: preferred base 0x10000000, image 0x6000
// bytes, exports at 0x2000 and resources at 0x3000 (0x400 bytes), and one
// section whose 0x1000 bytes of file data from offset 0x400 hold addresses
// 0x2000 to 0x2FFF. Then the section's file data, zeros.
std::vector<uint8_t> MakeDll()
{
    std::vector<uint8_t> bytes(0x1400);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    StoreLittleEndian(&bytes[0x3C], Pe, 4);
    bytes[Pe] = 'P';
    bytes[Pe + 1] = 'E';
    StoreLittleEndian(&bytes[Pe + 4], 0x014C, 2);  // i386
    StoreLittleEndian(&bytes[Pe + 6], 1, 2);       // sections
    StoreLittleEndian(&bytes[Pe + 8], 0x5EED, 4);  // time stamp
    StoreLittleEndian(&bytes[Pe + 20], Pe32OptionalBytes, 2);
    StoreLittleEndian(&bytes[Pe + 22], 0x2102, 2);  // DLL, 32-bit, executable
    StoreLittleEndian(&bytes[Optional], 0x10B, 2);
    StoreLittleEndian(&bytes[Optional + 28], 0x10000000, 4);
    StoreLittleEndian(&bytes[Optional + 56], 0x6000, 4);
    StoreLittleEndian(&bytes[Optional + 92], 16, 4);
    StoreLittleEndian(&bytes[Optional + 96], 0x2000, 4);
    StoreLittleEndian(&bytes[Optional + 100], 0x80, 4);
    StoreLittleEndian(&bytes[Optional + 96 + 16], 0x3000, 4);
    StoreLittleEndian(&bytes[Optional + 96 + 20], 0x400, 4);
    const size_t section = Optional + Pe32OptionalBytes;
    StoreLittleEndian(&bytes[section + 8], 0x1000, 4);   // size in the image
    StoreLittleEndian(&bytes[section + 12], 0x2000, 4);  // address
    StoreLittleEndian(&bytes[section + 16], 0x1000, 4);  // file data: size
    StoreLittleEndian(&bytes[section + 20], 0x400, 4);   // and offset
    return bytes;
}

TEST(PeHeader, ReadsAThirtyTwoBitDll)
{
    const std::vector<uint8_t> bytes = MakeDll();
    PeHeader header;
    std::string error;
    ASSERT_TRUE(ReadPeHeader(bytes.data(), bytes.size(), &header, &error)) << error;
    EXPECT_TRUE(CheckModuleHead(bytes.data(), bytes.size(), &error)) << error;
    EXPECT_EQ(header.image_base, 0x10000000u);
    EXPECT_EQ(header.image_size, 0x6000u);
    EXPECT_EQ(header.time_stamp, 0x5EEDu);
    EXPECT_EQ(header.directories.size(), 16u);
    EXPECT_EQ(header.Directory(PeExports).address, 0x2000u);
    EXPECT_EQ(header.Directory(PeExports).size, 0x80u);
    EXPECT_EQ(header.Directory(PeResources).address, 0x3000u);
    ASSERT_EQ(header.sections.size(), 1u);

    const struct {
        uint32_t address, size;
        bool inside;
        size_t offset;
    } places[] = {
        {0x2000, 0x80, true, 0x400},
        {0x2F80, 0x80, true, 0x1380},   // the section's last bytes
        {0x2F80, 0x81, false, 0},       // one past its end
        {0x1FFF, 1, false, 0},          // before it
        {0x3000, 0x400, false, 0},      // in no section
        {0x2000, 0xFFFFFFFF, false, 0}, // a size that would wrap
    };
    for (const auto& p : places) {
        size_t offset = 0;
        EXPECT_EQ(header.FileOffset(p.address, p.size, &offset), p.inside) << std::hex << p.address << " " << p.size;
        if (p.inside) {
            EXPECT_EQ(offset, p.offset) << std::hex << p.address;
        }
    }
}

// The directory count a header claims is held to the entries that fit in
// its optional header; one with no resource entry has none.
TEST(PeHeader, DirectoriesAsFarAsTheyFit)
{
    std::vector<uint8_t> bytes = MakeDll();
    StoreLittleEndian(&bytes[Optional + 92], 1000, 4);
    PeHeader header;
    std::string error;
    ASSERT_TRUE(ReadPeHeader(bytes.data(), bytes.size(), &header, &error)) << error;
    EXPECT_EQ(header.directories.size(), 16u);
    StoreLittleEndian(&bytes[Optional + 92], 1, 4);
    ASSERT_TRUE(ReadPeHeader(bytes.data(), bytes.size(), &header, &error)) << error;
    EXPECT_EQ(header.Directory(PeExports).address, 0x2000u);
    EXPECT_EQ(header.Directory(PeResources).address, 0u);
}

// The 64-bit layout: the base is 8 bytes, the directories 16 bytes later.
TEST(PeHeader, ReadsTheSixtyFourBitLayout)
{
    std::vector<uint8_t> bytes = MakeDll();
    StoreLittleEndian(&bytes[Pe + 4], 0x8664, 2);
    StoreLittleEndian(&bytes[Pe + 20], 112 + 16 * 8, 2);
    StoreLittleEndian(&bytes[Optional], 0x20B, 2);
    StoreLittleEndian(&bytes[Optional + 24], 0x80000000, 4);
    StoreLittleEndian(&bytes[Optional + 28], 0x1, 4);
    StoreLittleEndian(&bytes[Optional + 108], 16, 4);
    StoreLittleEndian(&bytes[Optional + 112], 0x4000, 4);
    PeHeader header;
    std::string error;
    ASSERT_TRUE(ReadPeHeader(bytes.data(), bytes.size(), &header, &error)) << error;
    EXPECT_EQ(header.image_base, 0x180000000u);
    EXPECT_EQ(header.Directory(PeExports).address, 0x4000u);
    EXPECT_FALSE(CheckModuleHead(bytes.data(), bytes.size(), &error));
    EXPECT_EQ(error, "a 64-bit (x86-64) module; gauge modules are 32-bit x86 DLLs");
}

struct BadCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    std::string error;
};

TEST(PeHeader, NamesWhatANonModuleIs)
{
    const std::string NotX86 = "; gauge modules are 32-bit x86 DLLs";
    const BadCase cases[] = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, "not a Windows module (no MZ header)"},
        {"no MZ", [](std::vector<uint8_t>& b) { b[0] = 'Z'; }, "not a Windows module (no MZ header)"},
        {"PE offset past the end", [](std::vector<uint8_t>& b) { StoreLittleEndian(&b[0x3C], 0xFFFFFFF0, 4); },
         "not a Windows module (an MZ file without a PE header)"},
        {"bad signature", [](std::vector<uint8_t>& b) { b[Pe + 1] = 'F'; },
         "not a Windows module (an MZ file without a PE header)"},
        {"cut inside the file header", [](std::vector<uint8_t>& b) { b.resize(Pe + 20); },
         "not a Windows module (an MZ file without a PE header)"},
        {"ARM64", [](std::vector<uint8_t>& b) { StoreLittleEndian(&b[Pe + 4], 0xAA64, 2); },
         "a 64-bit (ARM64) module" + NotX86},
        {"64-bit optional header", [](std::vector<uint8_t>& b) { StoreLittleEndian(&b[Optional], 0x20B, 2); },
         "a 64-bit (x86-64) module" + NotX86},
        {"ARM machine", [](std::vector<uint8_t>& b) { StoreLittleEndian(&b[Pe + 4], 0x01C0, 2); },
         "a module for machine 0x01C0" + NotX86},
        {"unknown optional header", [](std::vector<uint8_t>& b) { StoreLittleEndian(&b[Optional], 0x107, 2); },
         "a module for machine 0x014C" + NotX86},
        {"a program", [](std::vector<uint8_t>& b) { StoreLittleEndian(&b[Pe + 22], 0x0102, 2); },
         "a Windows program, not a DLL"},
        {"optional header cut", [](std::vector<uint8_t>& b) { b.resize(Optional + 100); },
         "a Windows module whose optional header is cut short"},
        {"optional header too short for its directories",
         [](std::vector<uint8_t>& b) { StoreLittleEndian(&b[Pe + 20], 90, 2); },
         "a Windows module whose optional header is cut short"},
        {"section table cut", [](std::vector<uint8_t>& b) { b.resize(Optional + Pe32OptionalBytes + 39); },
         "a Windows module whose section table is cut short"},
    };
    for (const BadCase& c : cases) {
        std::vector<uint8_t> bytes = MakeDll();
        c.spoil(bytes);
        std::string error;
        EXPECT_FALSE(CheckModuleHead(bytes.data(), bytes.size(), &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// Reading alone does not judge the machine, but needs headers it can lay out.
TEST(PeHeader, ReadingRefusesOnlyWhatItCannotLayOut)
{
    std::vector<uint8_t> bytes = MakeDll();
    StoreLittleEndian(&bytes[Pe + 22], 0x0102, 2);  // a program
    PeHeader header;
    std::string error;
    EXPECT_TRUE(ReadPeHeader(bytes.data(), bytes.size(), &header, &error)) << error;
    StoreLittleEndian(&bytes[Optional], 0x107, 2);
    EXPECT_FALSE(ReadPeHeader(bytes.data(), bytes.size(), &header, &error));
    EXPECT_EQ(error, "a Windows module of an unknown kind (optional header 0x0107)");
}

}  // namespace
