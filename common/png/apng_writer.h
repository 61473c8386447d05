// apng_writer.h: writes an animated PNG (APNG) of 8-bit RGB frames of one
// size to its file as the frames come: each is compressed (png_writer's
// rows) and written when it is added, so only the last picture is held,
// however long the animation. After the first, a frame holds only the box
// of pixels that changed, drawn over the one before: a gauge changes
// little from frame to frame. The frame count, which the file states
// before the first frame, is written when the animation is finished. The
// file is a WholeFile (file_bytes.h): under a temporary name until then.
//
// Usage:
//   ApngWriter apng(18);                          // delays in 1/18 s
//   if (!apng.Open("demo.png", &error)) ...       // its temporary file created now
//   apng.AddFrame(picture, 3);                    // an RgbImage, shown for 3/18 s
//   ...
//   if (!apng.Finish(&error)) ...                 // the count, the end, closed
//
// The first frame is also the still image, so a viewer without APNG shows
// it. The animation loops forever. A frame's delay is at most MaxApngDelay
// units; a longer one is given as several frames of the same pixels. A
// frame that cannot be compressed or written, or is of another size than
// the first, makes Finish fail with the reason. Finish may be called at
// any time between frames, such as when a run ends early.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "common/rgb_image.h"

constexpr int MaxApngDelay = 65535;

class ApngWriter {
public:
    explicit ApngWriter(int delay_denominator) : delay_denominator_(delay_denominator) {}
    bool Open(const std::string& path, std::string* error);
    void AddFrame(const RgbImage& frame, int64_t delay);
    // False, with the line naming the file, when there is no frame or
    // something went wrong on the way; then nothing of it is left, and a
    // file that stood at its name stands. Never finished, the same.
    bool Finish(std::string* error);

    int frames() const { return frames_; }
    bool open() const { return file_.open(); }
    const std::string& path() const { return file_.path(); }

private:
    void WriteChunk(const char type[4], const std::vector<uint8_t>& data);
    void WriteFrame(int x, int y, int width, int height, int delay, const std::vector<uint8_t>& stream);

    int delay_denominator_;
    WholeFile file_;
    int frames_ = 0;
    uint32_t sequence_ = 0;  // of the fcTL and fdAT chunks
    bool adding_ = false;    // a frame is being written: the file ends mid-chunk
    RgbImage last_;  // the picture so far
    std::string error_;  // the first thing that went wrong
};
