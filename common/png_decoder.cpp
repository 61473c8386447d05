/*
 * Decodes PNG bytes held in memory into an RgbImage, with stb_image compiled here for PNG only.
 * PngSize checks the length, the signature and the header's dimensions. It runs before
 * DecodePngRgb asks stb for pixels, so an input that is too large or is not a PNG is refused
 * before any pixel buffer exists. Each failure returns false with a one-line reason in *error.
 */
#include "common/png_decoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG  // "Corrupt PNG" rather than "outofdata"
// stb_image itself refuses an image wider or taller than this, the same bound PngSize checks on
// the header.
#define STBI_MAX_DIMENSIONS MaxPngSide
#include <stb_image.h>

#include <limits.h>

#include <algorithm>

#include "common/png_writer.h"

namespace {

constexpr int RgbChannels = 3;

// Gives stb's reason for its last failure, or a fallback wording when it has none, and returns
// false so callers can return it directly.
bool Refuse(std::string* error)
{
    *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot be decoded";
    return false;
}

bool FitsInt(const std::vector<uint8_t>& png, std::string* error)
{
    // stb takes the buffer length as an int, so a larger buffer would be cut short by the
    // int(png.size()) casts.
    if (png.size() <= size_t(INT_MAX))
        return true;
    *error = "too large";
    return false;
}

}  // namespace

bool PngSize(const std::vector<uint8_t>& png, int* width, int* height, std::string* error)
{
    int channels;
    if (!FitsInt(png, error))
        return false;
    const std::vector<uint8_t> signature = PngSignature();
    if (png.size() < signature.size() || !std::equal(signature.begin(), signature.end(), png.begin())) {
        *error = "not a PNG";
        return false;
    }
    // Reads only the header; the channel count is ignored because decoding always asks for three.
    if (!stbi_info_from_memory(png.data(), int(png.size()), width, height, &channels))
        return Refuse(error);
    if (*width > MaxPngSide || *height > MaxPngSide) {
        *error = "larger than " + std::to_string(MaxPngSide) + " pixels a side";
        return false;
    }
    return true;
}

bool DecodePngRgb(const std::vector<uint8_t>& png, RgbImage* image, std::string* error)
{
    int width, height, channels;
    if (!PngSize(png, &width, &height, error))
        return false;
    // Asking for RgbChannels makes stb convert grey or alpha images to RGB; channels receives the
    // file's own count, unused.
    stbi_uc* pixels = stbi_load_from_memory(png.data(), int(png.size()), &width, &height, &channels, RgbChannels);
    if (!pixels)
        return Refuse(error);
    image->width = width;
    image->height = height;
    // Copies stb's buffer before freeing it; e.g. 300 x 200 copies 180000 bytes.
    image->rgb.assign(pixels, pixels + size_t(width) * height * RgbChannels);
    stbi_image_free(pixels);
    return true;
}
