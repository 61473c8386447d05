// The PNG writer's output decoded by zlib and a plain reader: the pixels
// come back exactly, whatever the size, stride or content.
#include <gtest/gtest.h>

#include <functional>

#include "common/png/png_writer.h"
#include "tests/common/png_reader.h"

namespace {

// One image to round-trip: its size, the bytes of padding after each row's pixels, and a function
// that gives each channel's value at a pixel.
struct Fixture {
    const char* name;
    int width, height, padding;  // padding: bytes past each row's pixels
    std::function<uint8_t(int x, int y, int channel)> pixel;
};

// Hashes position and channel into bytes with no visible pattern, so the compressor finds few
// repeats; only the top eight bits of the mixed value are kept.
uint8_t Noise(int x, int y, int c)
{
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return uint8_t(h >> 24);
}

// The gradients fixture is 300 pixels wide, so channel 0 wraps through uint8_t (x = 299 gives 43),
// and its rows are longer than 256 pixels.
const Fixture Fixtures[] = {
    {"one pixel", 1, 1, 0, [](int, int, int c) { return uint8_t(40 * c + 7); }},
    {"noise, odd size", 7, 5, 0, Noise},
    {"gradients", 300, 4, 0, [](int x, int y, int c) { return uint8_t(c == 0 ? x : c == 1 ? y * 60 : x ^ y); }},
    // Runs longer than one match (258) and repeats from far back in the window.
    {"long repeats", 640, 60, 0, [](int x, int y, int c) { return uint8_t((x / 50 + y / 20 + c) % 3 * 100); }},
    {"tall and narrow", 2, 300, 0, [](int x, int y, int c) { return uint8_t(y * (c + 1) + x); }},
    {"padded rows", 33, 17, 5, Noise},
};

// Stride is width * 3 + padding, e.g. 33 * 3 + 5 = 104 bytes for the padded fixture; padding bytes
// stay 0xEE, so any padding the writer copied as pixels would show up as a mismatch.
std::vector<uint8_t> Pixels(const Fixture& f)
{
    const int stride = f.width * 3 + f.padding;
    std::vector<uint8_t> pixels(size_t(stride) * f.height, 0xEE);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            for (int c = 0; c < 3; ++c)
                pixels[size_t(y) * stride + 3 * x + c] = f.pixel(x, y, c);
    return pixels;
}

TEST(PngWriter, PixelsComeBackExactly)
{
    for (const Fixture& f : Fixtures) {
        // Every fixture runs in one loop, so the trace names the fixture in any failure below.
        SCOPED_TRACE(f.name);
        const std::vector<uint8_t> pixels = Pixels(f);
        std::vector<uint8_t> png;
        std::string error;
        // The stride matches the one Pixels used, so the writer must skip exactly the padding
        // bytes.
        ASSERT_TRUE(EncodePng(f.width, f.height, pixels.data(), f.width * 3 + f.padding, &png, &error)) << error;
        DecodedPng decoded;
        ASSERT_TRUE(DecodePng(png, &decoded, &error)) << error;
        EXPECT_EQ(decoded.width, f.width);
        EXPECT_EQ(decoded.height, f.height);
        // Exactly these three chunks, in this order, with a single IDAT for the whole pixel
        // stream.
        EXPECT_EQ(decoded.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        // The expected image keeps the first width * 3 bytes of each stride and drops the padding.
        std::vector<uint8_t> expected;
        for (int y = 0; y < f.height; ++y) {
            const uint8_t* row = &pixels[size_t(y) * (f.width * 3 + f.padding)];
            expected.insert(expected.end(), row, row + f.width * 3);
        }
        EXPECT_EQ(decoded.rgb, expected);
    }
}

// An uncompressed stream would decode just as well; flat artwork must shrink.
TEST(PngWriter, FlatImagesCompress)
{
    // 600 x 600 pixels of one value is 1,080,000 bytes.
    std::vector<uint8_t> flat(600 * 600 * 3, 25), png;
    std::string error;
    ASSERT_TRUE(EncodePng(600, 600, flat.data(), 600 * 3, &png, &error)) << error;
    // The file must be smaller than 10,800 bytes, a hundredth of the raw pixels.
    EXPECT_LT(png.size(), flat.size() / 100);
}

// The public pieces make a valid file with a chunk of the caller's own.
TEST(PngWriter, PiecesMakeAFileWithExtraChunks)
{
    // Two pixels in a single row; the stride of 6 passed below is exactly one row with no padding.
    const uint8_t rgb[2 * 3] = {10, 20, 30, 40, 50, 60};
    std::vector<uint8_t> png = PngSignature(), compressed;
    std::string error;
    AppendPngChunk(&png, "IHDR", PngHeader(2, 1));
    // tEXt data: a keyword, a zero separator, then the text.
    AppendPngChunk(&png, "tEXt", {'a', 0, 'b'});
    // CompressPngRows yields only the IDAT payload; the signature and the other chunks are
    // assembled around it by hand.
    ASSERT_TRUE(CompressPngRows(2, 1, rgb, 6, &compressed, &error)) << error;
    AppendPngChunk(&png, "IDAT", compressed);
    AppendPngChunk(&png, "IEND", {});
    DecodedPng decoded;
    ASSERT_TRUE(DecodePng(png, &decoded, &error)) << error;
    EXPECT_EQ(decoded.chunks, (std::vector<std::string>{"IHDR", "tEXt", "IDAT", "IEND"}));
    EXPECT_EQ(decoded.rgb, std::vector<uint8_t>(rgb, rgb + 6));
}

TEST(PngWriter, RefusesBadArgumentsAndUnwritablePaths)
{
    const uint8_t pixel[3] = {1, 2, 3};
    // Each case breaks one argument; a stride of 5 is shorter than the 6 bytes that two RGB pixels
    // need.
    const struct {
        const char* what;
        int width, height, stride;
        const uint8_t* rgb;
    } cases[] = {
        {"zero width", 0, 1, 3, pixel},
        {"negative height", 1, -1, 3, pixel},
        {"stride shorter than a row", 2, 1, 5, pixel},
        {"no pixels", 1, 1, 3, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> png;
        std::string error;
        EXPECT_FALSE(EncodePng(c.width, c.height, c.rgb, c.stride, &png, &error)) << c.what;
        // Each refusal must also say why.
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-folder/picture.png", RgbImage{1, 1, {1, 2, 3}}, &error));
    // A failed write's message must name the path it could not write.
    EXPECT_NE(error.find("/nonexistent-folder/picture.png"), std::string::npos) << error;
}

}  // namespace
