#include "common/png/png_decoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG  // "Corrupt PNG" rather than "outofdata"
#define STBI_MAX_DIMENSIONS MaxPngSide
#include <stb_image.h>

#include <limits.h>
#include <string.h>

#include <algorithm>

#include "common/byte_order.h"
#include "common/png/png_writer.h"
#include "common/set_error.h"

namespace {

constexpr int RgbChannels = 3;

bool Refuse(std::string* error)
{
    *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot be decoded";
    return false;
}

// Every chunk, up to IEND, within the file: stb_image makes room for a
// chunk by the length it claims before it reads the chunk, so a file of a
// few bytes could claim gigabytes.
bool ChunksFit(const std::vector<uint8_t>& png, std::string* error)
{
    constexpr size_t ChunkFrame = 12;  // length, type, CRC
    for (size_t at = PngSignature().size(); at + ChunkFrame <= png.size();) {
        const size_t length = BigEndian32(&png[at]);
        if (length > png.size() - at - ChunkFrame)
            break;
        if (memcmp(&png[at + 4], "IEND", 4) == 0)
            return true;
        at += ChunkFrame + length;
    }
    return SetError(error, "cut short: a chunk runs past the end of the file, or there is no IEND");
}

}  // namespace

bool PngSize(const std::vector<uint8_t>& png, int* width, int* height, std::string* error)
{
    // The signature, then IHDR: length, type, width, height, ...
    constexpr size_t HeaderEnd = 8 + 8 + 13;
    const std::vector<uint8_t> signature = PngSignature();
    if (png.size() < signature.size() || !std::equal(signature.begin(), signature.end(), png.begin()))
        return SetError(error, "not a PNG");
    if (png.size() < HeaderEnd || memcmp(&png[12], "IHDR", 4) != 0)
        return SetError(error, "no header (IHDR) after the signature");
    const uint32_t w = BigEndian32(&png[16]), h = BigEndian32(&png[20]);
    if (w > uint32_t(MaxPngSide) || h > uint32_t(MaxPngSide))
        return SetError(error, "larger than " + std::to_string(MaxPngSide) + " pixels a side");
    if (w == 0 || h == 0)
        return SetError(error, "an image of no pixels");
    if (png.size() > size_t(INT_MAX))  // stb_image's sizes are ints
        return SetError(error, "too large");
    *width = int(w);
    *height = int(h);
    return true;
}

bool DecodePngRgb(const std::vector<uint8_t>& png, RgbImage* image, std::string* error)
{
    int width, height, channels;
    if (!PngSize(png, &width, &height, error) || !ChunksFit(png, error))
        return false;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), int(png.size()), &width, &height, &channels, RgbChannels);
    if (!pixels)
        return Refuse(error);
    image->width = width;
    image->height = height;
    image->rgb.assign(pixels, pixels + size_t(width) * height * RgbChannels);
    stbi_image_free(pixels);
    return true;
}
