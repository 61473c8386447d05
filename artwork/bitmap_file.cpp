/*
 * Turns RgbImage and IndexedImage into complete .bmp byte streams. Headers builds the 54-byte
 * header block sized from width, bit depth and colour-table length; each encoder then appends its
 * table, if any, and the rows from bottom to top, each padded by PadRow. ExpandPalette maps
 * indices back through the palette for the PNG copy.
 */
#include "artwork/bitmap_file.h"

#include "common/byte_order.h"

namespace {

constexpr uint32_t FileHeaderSize = 14, InfoHeaderSize = 40;
constexpr int32_t PixelsPerMetre = 11811;

// File header and BITMAPINFOHEADER; the caller appends the colour table and rows.
std::vector<uint8_t> Headers(int width, int height, int bits, uint32_t colours)
{
    // Rows are padded to a multiple of four bytes; for example, width 5 at 24 bits gives 15 bytes,
    // and (15 + 3) & ~3 is 16.
    const uint32_t row_bytes = (uint32_t(width) * bits / 8 + 3) & ~3u;
    const uint32_t image_size = row_bytes * uint32_t(height);
    // Pixel data starts after both headers and four bytes per table entry, so 54 + 4 * 90 = 414
    // for a 90-grey palette.
    const uint32_t offset = FileHeaderSize + InfoHeaderSize + 4 * colours;
    std::vector<uint8_t> out;
    out.reserve(offset + image_size);
    out.push_back('B');
    out.push_back('M');
    AppendLittleEndian(&out, offset + image_size, 4);
    AppendLittleEndian(&out, 0, 4);  // reserved
    AppendLittleEndian(&out, offset, 4);
    AppendLittleEndian(&out, InfoHeaderSize, 4);
    AppendLittleEndian(&out, uint32_t(width), 4);
    AppendLittleEndian(&out, uint32_t(height), 4);  // positive: bottom-up
    AppendLittleEndian(&out, 1, 2);  // planes
    AppendLittleEndian(&out, uint16_t(bits), 2);
    AppendLittleEndian(&out, 0, 4);  // BI_RGB
    AppendLittleEndian(&out, image_size, 4);
    AppendLittleEndian(&out, uint32_t(PixelsPerMetre), 4);
    AppendLittleEndian(&out, uint32_t(PixelsPerMetre), 4);
    AppendLittleEndian(&out, colours, 4);
    AppendLittleEndian(&out, 0, 4);  // all colours important
    return out;
}

// row_bytes is the count already written for the row; zeros are added until it reaches a multiple
// of four, so 15 adds one zero. This must agree with the stride in Headers or the size fields
// would not match the data.
void PadRow(std::vector<uint8_t>* out, size_t row_bytes)
{
    while (row_bytes++ % 4)
        out->push_back(0);
}

}  // namespace

std::vector<uint8_t> EncodeBgr24(const RgbImage& image)
{
    std::vector<uint8_t> out = Headers(image.width, image.height, 24, 0);
    // Last row first, matching the positive height written in the header.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const RgbColour c = image.At(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        PadRow(&out, size_t(image.width) * 3);
    }
    return out;
}

std::vector<uint8_t> EncodeIndexed8(const IndexedImage& image)
{
    std::vector<uint8_t> out = Headers(image.width, image.height, 8, uint32_t(image.palette.size()));
    for (const RgbColour& c : image.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        // Each table entry's fourth byte is zero.
        out.push_back(0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* row = &image.indices[size_t(y) * image.width];
        out.insert(out.end(), row, row + image.width);
        PadRow(&out, size_t(image.width));
    }
    return out;
}

RgbImage ExpandPalette(const IndexedImage& image)
{
    RgbImage expanded;
    expanded.Resize(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            expanded.Set(x, y, image.palette[image.indices[size_t(y) * image.width + x]]);
    return expanded;
}
