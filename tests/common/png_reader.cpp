/*
 * Decodes the PNGs the tests read, including APNG frames. DecodePng checks the signature;
 * ReadChunks walks the chunks from offset 8, ReadChunk checks each one's length and CRC, and
 * TakeChunk acts on its type, gathering IDAT data and each fcTL's fdAT data into a ChunkState.
 * Inflate then unfilters the default image's stream into RGB, and DrawFrames composes each frame
 * onto a shared canvas. DrawFrames must run after Inflate, because a first frame carried by IDAT
 * reuses image->rgb.
 */
#include "tests/common/png_reader.h"
#include "common/byte_order.h"
#include "common/set_error.h"

#include <stdlib.h>
#include <string.h>
#include <zlib.h>

namespace {

// Returns whichever of left, above and upper-left is closest to left + above - upper-left,
// preferring a and then b on ties; a = 10, b = 20, c = 15 gives p = 15, pa = 5, pb = 5, pc = 0, so
// c.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// One zlib stream of filtered rows into width x height RGB pixels.
bool Inflate(const std::vector<uint8_t>& stream, int width, int height, std::vector<uint8_t>* rgb, std::string* error)
{
    // Each filtered row starts with one filter-type byte, so a 2 x 1 image inflates to 7 bytes.
    const size_t row_bytes = size_t(width) * 3;
    std::vector<uint8_t> filtered((row_bytes + 1) * height);
    // The inflated size must match exactly; a stream that inflates to fewer bytes is refused.
    uLongf size = filtered.size();
    // uncompress() also checks the zlib header and the Adler-32 trailer.
    if (uncompress(filtered.data(), &size, stream.data(), stream.size()) != Z_OK || size != filtered.size())
        return SetError(error, "pixel stream does not inflate to the image size");

    rgb->resize(row_bytes * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t filter = filtered[y * (row_bytes + 1)];
        const uint8_t* in = &filtered[y * (row_bytes + 1) + 1];
        uint8_t* out = &(*rgb)[y * row_bytes];
        // above points to the previous row already unfiltered in the output; it is null on the
        // first row, where b and c read as zero.
        const uint8_t* above = y ? out - row_bytes : nullptr;
        if (filter > 4)
            return SetError(error, "unknown row filter");
        for (size_t x = 0; x < row_bytes; ++x) {
            // a is the same channel one pixel to the left, three bytes back; positions outside the
            // image read as 0.
            const int a = x >= 3 ? out[x - 3] : 0, b = above ? above[x] : 0, c = above && x >= 3 ? above[x - 3] : 0;
            // Filters 1 to 4 predict from left, above, the floored average of the two, and Paeth;
            // the sum wraps modulo 256 through uint8_t.
            const int predictor = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2
                                : filter == 4 ? Paeth(a, b, c) : 0;
            out[x] = uint8_t(in[x] + predictor);
        }
    }
    return true;
}

// One chunk, its length and CRC checked.
struct Chunk {
    std::string type;
    // Points into the file buffer, so a Chunk is valid only while png lives.
    const uint8_t* data;
    uint32_t length;
};

// What the chunks say, gathered in file order.
struct ChunkState {
    // IDAT payloads, concatenated in file order.
    std::vector<uint8_t> stream;  // the default image's
    // One stream per fcTL, filled by the fdAT chunks that follow it.
    std::vector<std::vector<uint8_t>> frame_streams;
    // idat_in_frame is true when the last IDAT came after an fcTL, meaning the default image is
    // also the first frame.
    bool ended = false, idat_in_frame = false;
    // next_sequence is the number the next fcTL or fdAT must carry.
    uint32_t announced_frames = 0, next_sequence = 0;
};

bool ReadChunk(const std::vector<uint8_t>& png, size_t at, Chunk* chunk, std::string* error)
{
    // Written as a subtraction so it cannot overflow; the loop keeps at below size. 12 bytes cover
    // the length, the type and the CRC.
    if (png.size() - at < 12)
        return SetError(error, "truncated chunk");
    chunk->length = BigEndian32(&png[at]);
    // Likewise avoids overflow in at + 12 + length.
    if (png.size() - at - 12 < chunk->length)
        return SetError(error, "chunk longer than the file");
    chunk->type.assign(png.begin() + at + 4, png.begin() + at + 8);
    chunk->data = &png[at + 8];
    // The CRC covers the type and the data but not the length.
    if (crc32(0, &png[at + 4], chunk->length + 4) != BigEndian32(chunk->data + chunk->length))
        return SetError(error, "bad CRC in " + chunk->type);
    return true;
}

bool ReadHeader(const Chunk& chunk, DecodedPng* image, std::string* error)
{
    const uint8_t* data = chunk.data;
    if (chunk.length != 13)
        return SetError(error, "IHDR length");
    // width is nonzero only after an earlier IHDR, since DecodePng cleared the image.
    if (image->width)
        return SetError(error, "a second IHDR");
    const uint32_t width = BigEndian32(data), height = BigEndian32(data + 4);
    // Checked before the int conversions, so width and height stay positive as int.
    if (width == 0 || height == 0 || width > MaxPngSide || height > MaxPngSide)
        return SetError(error, std::to_string(width) + " x " + std::to_string(height) + " pixels: not 1 to " +
                                   std::to_string(MaxPngSide) + " a side");
    image->width = int(width);
    image->height = int(height);
    // Requires bit depth 8, colour type 2 (RGB), and compression, filter and interlace methods all
    // 0.
    if (data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return SetError(error, "not 8-bit RGB, deflate, standard filters, no interlace");
    return true;
}

// fcTL: a frame's region of the image, its delay and how it is drawn.
bool ReadFrameControl(const Chunk& chunk, DecodedPng* image, std::string* error)
{
    const uint8_t* data = chunk.data;
    if (chunk.length != 26)
        return SetError(error, "fcTL length");
    // The sequence number is at offset 0, then width, height, x and y.
    const uint32_t width = BigEndian32(data + 4), height = BigEndian32(data + 8), x = BigEndian32(data + 12),
                   y = BigEndian32(data + 16);
    // x > image width - width avoids overflow in x + width; the subtraction cannot wrap because
    // the size checks to its left fail first.
    if (width == 0 || height == 0 || width > uint32_t(image->width) || height > uint32_t(image->height) ||
        x > uint32_t(image->width) - width || y > uint32_t(image->height) - height)
        return SetError(error, "fcTL region outside the image");
    DecodedFrame frame;
    frame.width = int(width);
    frame.height = int(height);
    frame.x = int(x);
    frame.y = int(y);
    frame.delay_numerator = int(BigEndian16(data + 20));
    frame.delay_denominator = int(BigEndian16(data + 22));
    if (data[24] != 0 || data[25] != 0)
        return SetError(error, "fcTL disposal or blending other than none and source");
    image->frames.push_back(frame);
    return true;
}

bool TakeChunk(const Chunk& chunk, DecodedPng* image, ChunkState* state, std::string* error)
{
    const std::string& type = chunk.type;
    const uint8_t* data = chunk.data;
    // Recorded before any check; types not matched below are otherwise ignored.
    image->chunks.push_back(type);
    // fcTL and fdAT share one counter that starts at 0, e.g. fcTL 0, fdAT 1, fcTL 2.
    if ((type == "fcTL" || type == "fdAT") && (chunk.length < 4 || BigEndian32(data) != state->next_sequence++))
        return SetError(error, type + " out of sequence");
    if (type == "IHDR")
        return ReadHeader(chunk, image, error);
    if (type == "acTL") {
        if (chunk.length != 8)
            return SetError(error, "acTL length");
        state->announced_frames = BigEndian32(data);
    } else if (type == "fcTL") {
        if (!ReadFrameControl(chunk, image, error))
            return false;
        state->frame_streams.emplace_back();
    } else if (type == "IDAT") {
        state->stream.insert(state->stream.end(), data, data + chunk.length);
        state->idat_in_frame = !image->frames.empty();
    } else if (type == "fdAT") {
        if (state->frame_streams.empty())
            return SetError(error, "fdAT before any fcTL");
        // Skips the first four bytes of fdAT data, which hold the sequence number.
        state->frame_streams.back().insert(state->frame_streams.back().end(), data + 4, data + chunk.length);
    } else if (type == "IEND") {
        state->ended = true;
    }
    return true;
}

bool ReadChunks(const std::vector<uint8_t>& png, DecodedPng* image, ChunkState* state, std::string* error)
{
    Chunk chunk{};
    // Starts after the 8-byte signature; each step skips the 12 framing bytes plus the length of
    // the chunk just read.
    for (size_t at = 8; at < png.size(); at += 12 + size_t(chunk.length)) {
        // Any chunk after IEND is refused.
        if (state->ended)
            return SetError(error, "bytes after IEND");
        if (!ReadChunk(png, at, &chunk, error) || !TakeChunk(chunk, image, state, error))
            return false;
    }
    // Also catches a missing IHDR, since width then stays 0.
    if (!state->ended || image->width <= 0 || image->height <= 0)
        return SetError(error, "missing IHDR or IEND");
    return true;
}

// Each frame's region inflated and drawn over the picture before it.
bool DrawFrames(const ChunkState& state, DecodedPng* image, std::string* error)
{
    // A still image has 0 announced frames and 0 fcTL chunks, so it passes.
    if (state.announced_frames != image->frames.size())
        return SetError(error, "acTL announces " + std::to_string(state.announced_frames) + " frames, the file has " +
                                   std::to_string(image->frames.size()));
    // rgb.size() is nonzero here, and the division avoids overflow; a 1024 x 1024 image takes 3
    // MiB per frame, so at most 341 frames are allowed.
    if (image->frames.size() > MaxPngFrameBytes / image->rgb.size())
        return SetError(error,
                        std::to_string(image->frames.size()) + " frames of this size are too many to read whole");
    // The canvas starts zeroed and persists, so each frame keeps earlier pixels outside its
    // region.
    std::vector<uint8_t> canvas(image->rgb.size()), region;
    const size_t row_bytes = size_t(image->width) * 3;
    for (size_t i = 0; i < image->frames.size(); ++i) {
        DecodedFrame& frame = image->frames[i];
        // When the IDAT belonged to the first fcTL, the already-decoded default image is that
        // frame's region.
        if (i == 0 && state.idat_in_frame) {
            if (frame.width != image->width || frame.height != image->height)
                return SetError(error, "the first frame is not the whole image");
            region = image->rgb;
        } else if (!Inflate(state.frame_streams[i], frame.width, frame.height, &region, error)) {
            // error already holds Inflate's message; the frame index is prefixed to it.
            return SetError(error, "frame " + std::to_string(i) + ": " + *error);
        }
        for (int y = 0; y < frame.height; ++y)
            memcpy(&canvas[(frame.y + y) * row_bytes + size_t(frame.x) * 3], &region[size_t(y) * frame.width * 3],
                   size_t(frame.width) * 3);
        // Each frame keeps a full copy of the canvas, which is why the frame count times the image
        // size is capped.
        frame.rgb = canvas;
    }
    return true;
}

}  // namespace

bool DecodePng(const std::vector<uint8_t>& png, DecodedPng* image, std::string* error)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    *image = {};
    if (png.size() < 8 || memcmp(png.data(), signature, 8) != 0)
        return SetError(error, "no PNG signature");
    ChunkState state;
    // && stops at the first failure, leaving that step's message in error.
    return ReadChunks(png, image, &state, error) &&
           Inflate(state.stream, image->width, image->height, &image->rgb, error) &&
           DrawFrames(state, image, error);
}
