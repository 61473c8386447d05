// APNG = signature, IHDR, acTL, then per frame fcTL and its pixels (IDAT
// for the first, fdAT after), IEND.
#include "common/apng_writer.h"

#include <string.h>

#include <algorithm>

#include "common/byte_order.h"
#include "common/file_bytes.h"
#include "common/png_writer.h"

namespace {

// The fcTL dispose and blend values: after a frame the canvas is kept, and the frame's pixels
// replace those under it, so a frame need cover only what changed.
enum { DisposeNone = 0, BlendSource = 0 };

}  // namespace

ApngWriter::ApngWriter(int width, int height, int delay_denominator)
    : width_(width), height_(height), delay_denominator_(delay_denominator)
{
}

// Only the smallest box holding every pixel changed since the previous picture is compressed; the
// first frame is the whole picture at 0,0.
void ApngWriter::AddFrame(const uint8_t* rgb, int stride, int64_t delay)
{
    const size_t row_bytes = size_t(width_) * 3;
    CompressedFrame frame = {0, 0, width_, height_, {}, 0};
    if (!last_.empty()) {
        // The box of changed pixels; an unchanged picture keeps one pixel,
        // as a frame cannot be empty.
        int x0 = width_, x1 = -1, y0 = height_, y1 = -1;
        // Rows go top down, so y1 is just the last changed row; changes at (3,5) and (7,2) give a
        // box at 3,2, 5 wide and 4 high.
        for (int y = 0; y < height_; ++y) {
            const uint8_t* now = rgb + size_t(y) * stride;
            const uint8_t* before = &last_[y * row_bytes];
            for (int x = 0; x < width_; ++x)
                if (memcmp(now + x * 3, before + x * 3, 3) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = y;
                }
        }
        if (x1 < 0)
            x0 = x1 = y0 = y1 = 0;
        frame = {x0, y0, x1 - x0 + 1, y1 - y0 + 1, {}, 0};
    }
    // last_ takes the new picture first, so the box is read from a packed copy with stride
    // row_bytes, whatever stride the caller used.
    last_.resize(row_bytes * height_);
    for (int y = 0; y < height_; ++y)
        memcpy(&last_[y * row_bytes], rgb + size_t(y) * stride, row_bytes);

    std::string error;
    if (!CompressPngRows(frame.width, frame.height, &last_[frame.y * row_bytes + size_t(frame.x) * 3],
                         int(row_bytes), &frame.stream, &error)) {
        // Only the first failure is kept; the frame is dropped and Write reports it.
        if (error_.empty())
            error_ = error;
        return;
    }
    // A delay beyond MaxApngDelay becomes several frames repeating the same box, which redraws
    // identical pixels; a negative one becomes 0.
    for (; delay > MaxApngDelay; delay -= MaxApngDelay) {
        frame.delay = MaxApngDelay;
        frames_.push_back(frame);
    }
    frame.delay = int(std::max<int64_t>(delay, 0));
    frames_.push_back(std::move(frame));
}

std::vector<uint8_t> ApngWriter::Encode() const
{
    std::vector<uint8_t> png = PngSignature();
    AppendPngChunk(&png, "IHDR", PngHeader(width_, height_));

    std::vector<uint8_t> data;
    AppendBigEndian(&data, uint32_t(frames_.size()), 4);
    AppendBigEndian(&data, 0, 4);  // plays: forever
    AppendPngChunk(&png, "acTL", data);

    // fcTL and fdAT share one count: frame 0 takes 0, frame 1 takes 1 and 2, frame 2 takes 3 and
    // 4.
    uint32_t sequence = 0;
    for (size_t i = 0; i < frames_.size(); ++i) {
        data.clear();
        AppendBigEndian(&data, sequence++, 4);
        AppendBigEndian(&data, uint32_t(frames_[i].width), 4);
        AppendBigEndian(&data, uint32_t(frames_[i].height), 4);
        AppendBigEndian(&data, uint32_t(frames_[i].x), 4);
        AppendBigEndian(&data, uint32_t(frames_[i].y), 4);
        AppendBigEndian(&data, uint32_t(frames_[i].delay), 2);
        AppendBigEndian(&data, uint32_t(delay_denominator_), 2);
        data.push_back(DisposeNone);
        data.push_back(BlendSource);
        AppendPngChunk(&png, "fcTL", data);
        // The first frame's pixels go in IDAT, so they are also the still image.
        if (i == 0) {
            AppendPngChunk(&png, "IDAT", frames_[i].stream);
            continue;
        }
        data.clear();
        AppendBigEndian(&data, sequence++, 4);
        data.insert(data.end(), frames_[i].stream.begin(), frames_[i].stream.end());
        AppendPngChunk(&png, "fdAT", data);
    }
    AppendPngChunk(&png, "IEND", {});
    return png;
}

bool ApngWriter::Write(const std::string& path, std::string* error) const
{
    if (!error_.empty()) {
        *error = error_;
        return false;
    }
    return WriteFileBytes(path, Encode(), error);
}
