// Reference pictures as other tools save them: ImageMagick writes one
// picture in each standard form, at run time, and every form decodes to
// the very pixels. The header says which form each file is, so a case
// cannot pass on a form it did not get.
#include <gtest/gtest.h>

#include <stdlib.h>


#include "common/file_bytes.h"
#include "common/png/png_decoder.h"
#include "common/png/png_writer.h"
#include "tests/common/temp_folder.h"

namespace {

constexpr int Width = 40, Height = 30;

// Grey, so that every form -- grey ones too -- holds it exactly; fewer
// than 256 levels, so a palette does.
std::vector<uint8_t> Original()
{
    std::vector<uint8_t> rgb;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            rgb.insert(rgb.end(), 3, uint8_t((x * 7 + y * 13) % 200));
    return rgb;
}

TEST(PngDecoder, EveryStandardFormReadsAsItsPixels)
{
    TempFolder temp;
    const std::string original = temp.PathOf("original.png");
    std::string error;
    ASSERT_TRUE(WritePng(original, RgbImage{Width, Height, Original()}, &error)) << error;
    const struct {
        const char* what;
        const char* options;  // ImageMagick's, before the output file
        int depth, colour_type, interlace;  // as IHDR gives them
    } cases[] = {
        {"palette", "-define png:color-type=3", 8, 3, 0},
        {"16-bit", "-define png:bit-depth=16 -define png:color-type=2", 16, 2, 0},
        {"interlaced", "-interlace PNG -define png:color-type=2", 8, 2, 1},
        {"grey", "-define png:color-type=0", 8, 0, 0},
        {"grey, 16-bit", "-define png:bit-depth=16 -define png:color-type=0", 16, 0, 0},
        {"with alpha", "-alpha on -define png:color-type=6", 8, 6, 0},
        {"grey with alpha", "-alpha on -define png:color-type=4", 8, 4, 0},
        {"16-bit with alpha, interlaced", "-alpha on -define png:bit-depth=16 -interlace PNG -define png:color-type=6", 16, 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = temp.PathOf("form.png");
        const std::string command = "convert " + original + " " + c.options + " " + path;
        ASSERT_EQ(system(command.c_str()), 0) << command;
        std::vector<uint8_t> png;
        ASSERT_TRUE(ReadFileBytes(path, &png));
        ASSERT_GT(png.size(), 28u);
        EXPECT_EQ(png[24], c.depth);
        EXPECT_EQ(png[25], c.colour_type);
        EXPECT_EQ(png[28], c.interlace);
        int width, height;
        ASSERT_TRUE(PngSize(png, &width, &height, &error)) << error;
        EXPECT_EQ(width, Width);
        EXPECT_EQ(height, Height);
        RgbImage image;
        ASSERT_TRUE(DecodePngRgb(png, &image, &error)) << error;
        EXPECT_EQ(image.width, Width);
        EXPECT_EQ(image.height, Height);
        EXPECT_TRUE(image.rgb == Original()) << "the pixels differ";
    }
}

// Refused with a reason, the size before anything is decoded.
TEST(PngDecoder, WhatIsNotAReadablePngIsRefused)
{
    std::vector<uint8_t> wide, cut;
    std::string error;
    ASSERT_TRUE(EncodePng(MaxPngSide + 1, 1, std::vector<uint8_t>((MaxPngSide + 1) * 3, 5).data(),
                          (MaxPngSide + 1) * 3, &wide, &error));
    ASSERT_TRUE(EncodePng(Width, Height, Original().data(), Width * 3, &cut, &error));
    cut.resize(cut.size() - 30);
    // Its pixels' chunk claims a gigabyte, holds 20 bytes.
    std::vector<uint8_t> claims = cut;
    claims.resize(8 + 25 + 8 + 20);
    claims[33] = 0x40, claims[34] = claims[35] = claims[36] = 0;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
        {"nothing", {}, "not a PNG"},
        {"the signature alone", PngSignature(), "no header (IHDR) after the signature"},
        {"wider than the most", wide, "larger than 8192 pixels a side"},
        {"cut short", cut, "cut short: a chunk runs past the end of the file, or there is no IEND"},
        {"a chunk that claims a gigabyte", claims, "cut short: a chunk runs past the end of the file, or there is no IEND"},
    };
    for (const auto& c : cases) {
        RgbImage image;
        EXPECT_FALSE(DecodePngRgb(c.bytes, &image, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_TRUE(image.rgb.empty()) << c.what;
    }
}

}  // namespace
