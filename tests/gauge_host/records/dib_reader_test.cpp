// Bitmaps as a module's resources hold them: good 8- and 24-bit ones read
// right, and each kind of bad one refused with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/byte_order.h"
#include "gauge_host/records/dib_reader.h"

namespace {

// A BITMAPINFOHEADER and colour table of `colours` entries (entry i is
// blue i, green 2i, red 3i); rows of zero bytes, padded to 4 bytes, left
// out when they would pass a megabyte.
std::vector<uint8_t> MakeDib(int32_t width, int32_t height, uint16_t bits, uint32_t colours = 0,
                             uint32_t header_size = 40)
{
    // Each row's bit count is rounded up to a whole number of 32-bit words and given in bytes:
    // width 3 at 24 bits is (72 + 31) / 32 * 4 = 12 bytes, and width 2 is 8. A zero or negative
    // width gives a stride of 0.
    const size_t stride = (size_t(width > 0 ? width : 0) * bits + 31) / 32 * 4;
    // A negative height marks top-down rows, so its magnitude is the row count. Widening to
    // int64_t first lets INT32_MIN give 2147483648 rows.
    const size_t rows = size_t(height < 0 ? -int64_t(height) : height);
    // Only 8-bit bitmaps get a colour table, and a zero count writes the full 256 entries.
    const size_t table = bits == 8 ? (colours ? colours : 256) : 0;
    const size_t pixels = stride * rows;
    // Leaving out pixel data past a megabyte lets the huge-size cases stay small. 16384 x 16384 at
    // 24 bits would need 49152 * 16384 bytes, so only the 40-byte header is built.
    std::vector<uint8_t> bytes(header_size + table * 4 + (pixels <= (1 << 20) ? pixels : 0));
    // Header fields are header size at 0, width at 4, height at 8, planes at 12, bits at 14 and
    // colour count at 32. Compression at 16 stays zero.
    StoreLittleEndian(&bytes[0], header_size, 4);
    StoreLittleEndian(&bytes[4], uint32_t(width), 4);
    StoreLittleEndian(&bytes[8], uint32_t(height), 4);
    StoreLittleEndian(&bytes[12], 1, 2);
    StoreLittleEndian(&bytes[14], bits, 2);
    // The count is stored as given, so 0 stays 0 even though 256 entries are written after the
    // header.
    StoreLittleEndian(&bytes[32], colours, 4);
    // The table starts at header_size rather than at 40, so a longer header moves it. Each entry
    // is blue, green, red and a zero fourth byte.
    for (size_t i = 0; i < table; ++i) {
        bytes[header_size + i * 4] = uint8_t(i);
        bytes[header_size + i * 4 + 1] = uint8_t(2 * i);
        bytes[header_size + i * 4 + 2] = uint8_t(3 * i);
    }
    return bytes;
}

// One refused bitmap: its name for failure output, a builder for its bytes, and the exact error
// text expected.
struct BadCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    std::string error;
};

TEST(DibReader, BadBitmapsAreRefusedWithAClearMessage)
{
    const BadCase cases[] = {
        {"truncated header",
         [] {
             auto d = MakeDib(2, 2, 24);
             d.resize(20);
             return d;
         },
         "bitmap of 20 bytes is shorter than its 40-byte header"},
        {"empty", [] { return std::vector<uint8_t>(); }, "bitmap of 0 bytes is shorter than its 40-byte header"},
        {"header size too small",
         [] {
             auto d = MakeDib(2, 2, 24);
             // A size below 40 is refused even though 56 bytes follow.
             StoreLittleEndian(&d[0], 12, 4);  // an old BITMAPCOREHEADER's size
             return d;
         },
         "bitmap header size 12 is shorter than the 40-byte header"},
        {"header size past the data",
         [] {
             auto d = MakeDib(2, 2, 24);
             // The whole buffer is 40 + 16 = 56 bytes, far less than the 4000 claimed.
             StoreLittleEndian(&d[0], 4000, 4);
             return d;
         },
         "bitmap header size 4000 does not fit 56 bytes"},
        {"width zero", [] { return MakeDib(0, 2, 24); }, "bitmap size 0 x 2 is outside 1..16384"},
        {"width negative", [] { return MakeDib(-3, 2, 24); }, "bitmap size -3 x 2 is outside 1..16384"},
        {"height zero", [] { return MakeDib(2, 0, 24); }, "bitmap size 2 x 0 is outside 1..16384"},
        {"width huge", [] { return MakeDib(16385, 1, 24); }, "bitmap size 16385 x 1 is outside 1..16384"},
        {"height huge, top-down", [] { return MakeDib(1, -16385, 24); }, "bitmap size 1 x -16385 is outside 1..16384"},
        {"height the most negative",
         [] { return MakeDib(1, INT32_MIN, 24); }, "bitmap size 1 x -2147483648 is outside 1..16384"},
        {"two planes",
         [] {
             auto d = MakeDib(2, 2, 24);
             StoreLittleEndian(&d[12], 2, 2);
             return d;
         },
         "bitmap has 2 planes, expected 1"},
        {"run-length compressed",
         [] {
             auto d = MakeDib(2, 2, 8, 2);
             StoreLittleEndian(&d[16], 1, 4);
             return d;
         },
         "bitmap compression 1 is not supported (only uncompressed)"},
        {"16 bits", [] { return MakeDib(2, 2, 16); }, "bitmap has 16 bits per pixel; only 8 and 24 are supported"},
        {"32 bits", [] { return MakeDib(2, 2, 32); }, "bitmap has 32 bits per pixel; only 8 and 24 are supported"},
        {"1 bit", [] { return MakeDib(2, 2, 1); }, "bitmap has 1 bits per pixel; only 8 and 24 are supported"},
        {"colour table over 256",
         [] {
             auto d = MakeDib(2, 2, 8, 4);
             // A count over 256 is reported before any size shortfall, although only 4 entries are
             // present.
             StoreLittleEndian(&d[32], 300, 4);
             return d;
         },
         "bitmap colour table of 300 entries; at most 256"},
        {"colour table count beyond the data",
         [] {
             auto d = MakeDib(2, 2, 8, 4);  // 40 + 16 + 8 bytes
             // The 200 entries need 40 + 800 + 8 = 848 bytes.
             StoreLittleEndian(&d[32], 200, 4);
             return d;
         },
         "bitmap of 2 x 2 at 8 bits needs 848 bytes, has 64"},
        {"8-bit default table of 256 beyond the data",
         [] {
             auto d = MakeDib(2, 2, 8, 4);
             // A count of zero means 256 entries: 40 + 1024 + 8 = 1072 bytes.
             StoreLittleEndian(&d[32], 0, 4);
             return d;
         },
         "bitmap of 2 x 2 at 8 bits needs 1072 bytes, has 64"},
        {"pixel rows one byte short",
         [] {
             auto d = MakeDib(3, 2, 24);  // rows of 12 bytes: 40 + 24
             d.pop_back();
             return d;
         },
         "bitmap of 3 x 2 at 24 bits needs 64 bytes, has 63"},
        {"huge size that fits the limits but not the data", [] { return MakeDib(16384, 16384, 24); },
         "bitmap of 16384 x 16384 at 24 bits needs 805306408 bytes, has 40"},
        {"pixel beyond the colour table",
         [] {
             auto d = MakeDib(2, 1, 8, 2);  // table of 2, one row of 4 bytes
             // The byte after the header and two 4-byte entries is pixel x = 1 of the only row, y
             // = 0.
             d[40 + 8 + 1] = 5;
             return d;
         },
         "bitmap pixel (1, 0) uses colour 5 of a 2-entry table"},
    };
    for (const BadCase& c : cases) {
        const std::vector<uint8_t> bytes = c.make();
        Dib dib;
        // The preset width shows that a failed read resets the Dib rather than leaving earlier
        // values in it.
        dib.width = 99;
        std::string error;
        EXPECT_FALSE(ReadDib(bytes.data(), bytes.size(), &dib, &error)) << "case " << c.name;
        EXPECT_EQ(error, c.error) << "case " << c.name;
        EXPECT_EQ(dib.width, 0) << "case " << c.name << ": no half-read bitmap left behind";
        EXPECT_TRUE(dib.rgb.empty()) << "case " << c.name;
    }
}

// dib.rgb is three bytes per pixel, row-major and top row first. This returns those three bytes
// for (x, y).
std::vector<uint8_t> Rgb(const Dib& dib, int x, int y)
{
    const uint8_t* p = &dib.rgb[(size_t(y) * dib.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// Rows are stored bottom row first unless the height is negative; each
// row is padded to 4 bytes; pixels are blue, green, red.
TEST(DibReader, TwentyFourBitRowsComeOutTopRowFirst)
{
    for (bool bottom_up : {true, false}) {
        // Negative height is top-down. Width 2 at 24 bits gives 8-byte rows at offsets 40 and 48.
        auto d = MakeDib(2, bottom_up ? 2 : -2, 24);  // rows of 8 bytes
        // Six bytes are two blue-green-red pixels, and the last two bytes of each row are padding.
        const uint8_t first_stored[6] = {1, 2, 3, 4, 5, 6}, second_stored[6] = {7, 8, 9, 10, 11, 12};
        std::copy(first_stored, first_stored + 6, d.begin() + 40);
        std::copy(second_stored, second_stored + 6, d.begin() + 48);
        Dib dib;
        std::string error;
        ASSERT_TRUE(ReadDib(d.data(), d.size(), &dib, &error)) << error;
        EXPECT_EQ(dib.width, 2);
        // The height comes out positive for both row orders.
        EXPECT_EQ(dib.height, 2);
        EXPECT_EQ(dib.bits_per_pixel, 24);
        EXPECT_EQ(dib.colours, 0);
        // Bottom-up, the second stored row is the top one, so its first pixel 7, 8, 9 comes out
        // reversed as 9, 8, 7. Top-down, the first stored row is the top one.
        const std::vector<uint8_t> top_left = bottom_up ? std::vector<uint8_t>{9, 8, 7} : std::vector<uint8_t>{3, 2, 1};
        const std::vector<uint8_t> bottom_right =
            bottom_up ? std::vector<uint8_t>{6, 5, 4} : std::vector<uint8_t>{12, 11, 10};
        EXPECT_EQ(Rgb(dib, 0, 0), top_left) << "bottom_up " << bottom_up;
        EXPECT_EQ(Rgb(dib, 1, 1), bottom_right) << "bottom_up " << bottom_up;
    }
}

TEST(DibReader, EightBitPixelsLookUpTheColourTable)
{
    // Pixels start after 40 + 16 bytes. The bottom row is stored first at 56 and the top row at
    // 60.
    auto d = MakeDib(3, 2, 8, 4);  // table entry i: red 3i, green 2i, blue i; rows of 4 bytes
    const uint8_t bottom[3] = {0, 1, 2}, top[3] = {3, 2, 1};
    std::copy(bottom, bottom + 3, d.begin() + 56);
    std::copy(top, top + 3, d.begin() + 60);
    Dib dib;
    std::string error;
    ASSERT_TRUE(ReadDib(d.data(), d.size(), &dib, &error)) << error;
    EXPECT_EQ(dib.colours, 4);
    EXPECT_EQ(dib.bits_per_pixel, 8);
    // Top-left is stored index 3, entry blue 3, green 6, red 9, and it comes out as 9, 6, 3.
    EXPECT_EQ(Rgb(dib, 0, 0), (std::vector<uint8_t>{9, 6, 3}));
    EXPECT_EQ(Rgb(dib, 2, 0), (std::vector<uint8_t>{3, 2, 1}));
    // Bottom-left is index 0, all zero.
    EXPECT_EQ(Rgb(dib, 0, 1), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(Rgb(dib, 2, 1), (std::vector<uint8_t>{6, 4, 2}));

    // No count means the full 256 entries; a longer header puts the table after it.
    auto full = MakeDib(1, 1, 8, 0, 124);
    // The first pixel byte follows the 124-byte header and 1024-byte table. Colour 255 gives blue
    // 255, green 510 % 256, red 765 % 256.
    full[124 + 256 * 4] = 255;
    ASSERT_TRUE(ReadDib(full.data(), full.size(), &dib, &error)) << error;
    // The count field was 0, yet the reader reports the full 256 entries.
    EXPECT_EQ(dib.colours, 256);
    EXPECT_EQ(Rgb(dib, 0, 0), (std::vector<uint8_t>{255 * 3 % 256, 255 * 2 % 256, 255}));
}

// A .bmp file: "BM" and the rest of a 14-byte header, then the DIB.
TEST(DibReader, TheDibOfABmpFileFollowsItsFileHeader)
{
    const std::vector<uint8_t> dib = MakeDib(2, 2, 24);
    // Only "BM" is set. The rest of the 14-byte file header is zero, and the DIB is still expected
    // right after it.
    std::vector<uint8_t> file(14 + dib.size());
    file[0] = 'B';
    file[1] = 'M';
    std::copy(dib.begin(), dib.end(), file.begin() + 14);
    const uint8_t* found = nullptr;
    size_t size = 0;
    ASSERT_TRUE(DibInBmpFile(file, &found, &size));
    EXPECT_EQ(std::vector<uint8_t>(found, found + size), dib);

    // All three are refused: a bare DIB with no "BM", 13 bytes that cannot hold the file header,
    // and nothing at all.
    for (const std::vector<uint8_t>& not_bmp : {dib, std::vector<uint8_t>(file.begin(), file.begin() + 13),
                                                 std::vector<uint8_t>{}})
        EXPECT_FALSE(DibInBmpFile(not_bmp, &found, &size)) << not_bmp.size() << " bytes";
}

}  // namespace
