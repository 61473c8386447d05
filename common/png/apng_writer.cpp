// APNG = signature, IHDR, acTL, then per frame fcTL and its pixels (IDAT
// for the first, fdAT after), IEND.
#include "common/png/apng_writer.h"

#include <string.h>
#include <zlib.h>

#include <algorithm>

#include "common/byte_order.h"
#include "common/file_bytes.h"
#include "common/png/png_writer.h"

namespace {

enum { DisposeNone = 0, BlendSource = 0 };

// Where acTL's frame count lies: after the signature, IHDR (8 + 13 + 4
// bytes) and acTL's own length and type.
constexpr uint64_t FrameCountAt = 8 + 25 + 8;

}  // namespace

bool ApngWriter::Open(const std::string& path, std::string* error)
{
    return file_.Open(path, error);
}

void ApngWriter::WriteChunk(const char type[4], const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> chunk;
    AppendPngChunk(&chunk, type, data);
    file_.Write(chunk.data(), chunk.size());
}

void ApngWriter::WriteFrame(int x, int y, int width, int height, int delay, const std::vector<uint8_t>& stream)
{
    std::vector<uint8_t> data;
    AppendBigEndian(&data, sequence_++, 4);
    AppendBigEndian(&data, uint32_t(width), 4);
    AppendBigEndian(&data, uint32_t(height), 4);
    AppendBigEndian(&data, uint32_t(x), 4);
    AppendBigEndian(&data, uint32_t(y), 4);
    AppendBigEndian(&data, uint32_t(delay), 2);
    AppendBigEndian(&data, uint32_t(delay_denominator_), 2);
    data.push_back(DisposeNone);
    data.push_back(BlendSource);
    WriteChunk("fcTL", data);
    if (frames_++ == 0) {
        WriteChunk("IDAT", stream);
        return;
    }
    data.clear();
    AppendBigEndian(&data, sequence_++, 4);
    data.insert(data.end(), stream.begin(), stream.end());
    WriteChunk("fdAT", data);
}

void ApngWriter::AddFrame(const RgbImage& frame, int64_t delay)
{
    if (!file_.open() || !error_.empty() || file_.failed())
        return;  // nothing more is written: no frame to compare and compress
    const int width = frame.width, height = frame.height;
    int x0 = 0, x1 = width - 1, y0 = 0, y1 = height - 1;
    if (last_.rgb.empty()) {
        const std::vector<uint8_t> signature = PngSignature();
        file_.Write(signature.data(), signature.size());
        WriteChunk("IHDR", PngHeader(width, height));
        std::vector<uint8_t> count(8, 0);  // frames: written by Finish; plays: 0, forever
        WriteChunk("acTL", count);
    } else if (width != last_.width || height != last_.height) {
        error_ = "a frame of " + std::to_string(width) + " x " + std::to_string(height) + " in an animation of " +
                 std::to_string(last_.width) + " x " + std::to_string(last_.height);
        return;
    } else {
        // The box of changed pixels; an unchanged picture keeps one pixel,
        // as a frame cannot be empty.
        x0 = width, x1 = -1, y0 = height, y1 = -1;
        for (int y = 0; y < height; ++y) {
            const uint8_t* now = frame.Row(y);
            const uint8_t* before = last_.Row(y);
            for (int x = 0; x < width; ++x)
                if (memcmp(now + x * 3, before + x * 3, 3) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = y;
                }
        }
        if (x1 < 0)
            x0 = x1 = y0 = y1 = 0;
    }
    last_ = frame;

    std::vector<uint8_t> stream;
    if (!CompressPngRows(x1 - x0 + 1, y1 - y0 + 1, last_.Row(y0) + size_t(x0) * 3, last_.Stride(), &stream, &error_))
        return;
    adding_ = true;
    for (; delay > MaxApngDelay; delay -= MaxApngDelay)
        WriteFrame(x0, y0, x1 - x0 + 1, y1 - y0 + 1, MaxApngDelay, stream);
    WriteFrame(x0, y0, x1 - x0 + 1, y1 - y0 + 1, int(std::max<int64_t>(delay, 0)), stream);
    adding_ = false;
}

bool ApngWriter::Finish(std::string* error)
{
    if (!file_.open())
        return file_.Commit(error);  // "cannot write PATH: it was never opened"
    if (adding_)
        error_ = "the run ended in the middle of a frame";
    else if (error_.empty() && frames_ == 0)
        error_ = "no frame to write";
    if (error_.empty()) {
        WriteChunk("IEND", {});
        // The count, and acTL's CRC, which covers it.
        std::vector<uint8_t> actl = {'a', 'c', 'T', 'L'};
        AppendBigEndian(&actl, uint32_t(frames_), 4);
        AppendBigEndian(&actl, 0, 4);
        std::vector<uint8_t> patch(actl.begin() + 4, actl.end());
        AppendBigEndian(&patch, uint32_t(crc32(0, actl.data(), uInt(actl.size()))), 4);
        file_.WriteAt(FrameCountAt, patch.data(), patch.size());
    }
    if (!error_.empty()) {
        file_.Drop();  // what there is of it no viewer reads
        *error = file_.path() + ": " + error_;
        return false;
    }
    return file_.Commit(error);
}
