// A scenario's frames as an APNG, read back by the PNG reader: how many
// frames, their delays at the scenario's rate and others, the pixels of
// the first and last.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "common/file_bytes.h"
#include "gauge_host/pictures/scenario_animation.h"
#include "tests/common/png_reader.h"
#include "tests/common/temp_folder.h"

namespace {

Frame Plain(uint8_t grey)
{
    Frame frame;
    frame.Resize(6, 3);
    frame.Fill({grey, uint8_t(grey / 2), 7});
    return frame;
}

// The bytes of the files in folder: an animation under its temporary name.
uintmax_t BytesIn(const std::string& folder)
{
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        bytes += entry.file_size();
    return bytes;
}

// The animation at path, read back and removed.
DecodedPng ReadBack(const std::string& path)
{
    std::vector<uint8_t> bytes;
    DecodedPng png;
    std::string error;
    EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path;
    unlink(path.c_str());
    EXPECT_TRUE(DecodePng(bytes, &png, &error)) << error;
    return png;
}

struct AnimationCase {
    const char* what;
    int fps;
    std::vector<uint8_t> scenario_frames;  // one grey a frame
    std::vector<int> delays;  // of the animation's frames, in 1/fps s
    std::vector<uint8_t> greys;  // of the animation's frames
};

TEST(ScenarioAnimation, FramesDelaysAndPixelsReadBack)
{
    const AnimationCase cases[] = {
        {"one frame", 18, {10}, {1}, {10}},
        {"every frame differs", 18, {10, 20, 30}, {1, 1, 1}, {10, 20, 30}},
        {"identical neighbours merge", 18, {10, 10, 20, 20, 20, 30}, {2, 3, 1}, {10, 20, 30}},
        {"equal but apart stay apart", 18, {10, 20, 10}, {1, 1, 1}, {10, 20, 10}},
        {"half the rate drops every other frame", 9, {10, 20, 30, 40, 50}, {1, 1, 1}, {10, 30, 50}},
        {"the last picture is kept at a low rate", 9, {10, 20, 30, 40, 50, 60}, {1, 1, 1, 1}, {10, 30, 50, 60}},
        {"twice the rate shows each for two ticks", 36, {10, 20, 20}, {2, 4}, {10, 20}},
        {"a long still frame is split", 1, std::vector<uint8_t>(18 * 65536, 10), {65535, 1}, {10, 10}},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.what);
        char path[] = "/tmp/scenario_animation_XXXXXX.png";
        const int file = mkstemps(path, 4);
        ASSERT_GE(file, 0);
        close(file);
        ScenarioAnimation animation(c.fps);
        std::string error;
        ASSERT_TRUE(animation.Open(path, &error)) << error;
        for (uint8_t grey : c.scenario_frames)
            animation.AddFrame(Plain(grey));
        ASSERT_TRUE(animation.Finish(&error)) << error;
        EXPECT_EQ(animation.frames(), int(c.delays.size()));
        EXPECT_EQ(animation.width(), 6);
        EXPECT_EQ(animation.height(), 3);

        const DecodedPng png = ReadBack(path);
        EXPECT_EQ(png.width, 6);
        EXPECT_EQ(png.height, 3);
        ASSERT_GE(png.chunks.size(), 2u);
        EXPECT_EQ(png.chunks[1], "acTL") << "before the first IDAT, or no viewer animates it";
        EXPECT_EQ(png.rgb, Plain(c.greys.front()).rgb) << "the still image is the first frame";
        ASSERT_EQ(png.frames.size(), c.delays.size());
        for (size_t i = 0; i < png.frames.size(); ++i) {
            const DecodedFrame& f = png.frames[i];
            EXPECT_EQ(f.delay_numerator, c.delays[i]) << "frame " << i;
            EXPECT_EQ(f.delay_denominator, c.fps) << "frame " << i;
            EXPECT_EQ(f.rgb, Plain(c.greys[i]).rgb) << "frame " << i;
        }
    }
}

// After the first, a frame holds only the box of pixels that changed; the
// reader draws it over the picture before.
TEST(ScenarioAnimation, LaterFramesHoldOnlyWhatChanged)
{
    Frame dotted = Plain(10), two_dots = Plain(10);
    dotted.Row(1)[4 * 3] = 99;
    two_dots.Row(1)[4 * 3] = 99;
    two_dots.Row(2)[1 * 3 + 2] = 5;
    ScenarioAnimation animation(18);
    const std::string path = ::testing::TempDir() + "/changed_boxes.png";
    std::string error;
    ASSERT_TRUE(animation.Open(path, &error)) << error;
    for (const Frame* frame : {&dotted, &two_dots, &dotted})
        animation.AddFrame(*frame);
    ASSERT_TRUE(animation.Finish(&error)) << error;
    const DecodedPng png = ReadBack(path);
    ASSERT_EQ(png.frames.size(), 3u);
    const struct {
        int x, y, width, height;
        const Frame& whole;
    } expected[] = {{0, 0, 6, 3, dotted}, {1, 2, 1, 1, two_dots}, {1, 2, 1, 1, dotted}};
    for (size_t i = 0; i < 3; ++i) {
        const DecodedFrame& f = png.frames[i];
        EXPECT_EQ(f.x, expected[i].x) << "frame " << i;
        EXPECT_EQ(f.y, expected[i].y) << "frame " << i;
        EXPECT_EQ(f.width, expected[i].width) << "frame " << i;
        EXPECT_EQ(f.height, expected[i].height) << "frame " << i;
        EXPECT_EQ(f.rgb, expected[i].whole.rgb) << "frame " << i;
    }
}

// The frames reach the disk as they come, not at the end: memory holds
// the last pictures only, however long the run. Until it is finished the
// file is under a temporary name.
TEST(ScenarioAnimation, FramesReachTheFileAsTheyCome)
{
    TempFolder temp;
    const std::string path = temp.PathOf("as_they_come.png");
    ScenarioAnimation animation(18);
    std::string error;
    ASSERT_TRUE(animation.Open(path, &error)) << error;
    Frame noise;
    noise.Resize(64, 64);
    uint32_t state = 1;
    std::vector<uintmax_t> sizes;
    for (int i = 0; i < 60; ++i) {
        for (uint8_t& byte : noise.rgb)
            byte = uint8_t((state = state * 1103515245 + 12345) >> 24);
        animation.AddFrame(noise);
        if (i % 20 == 19)
            sizes.push_back(BytesIn(temp.path()));
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "not at its name before it is whole";
    EXPECT_GT(sizes[0], 12u * 64 * 64 * 3) << "19 frames of noise written before the end";
    EXPECT_GT(sizes[2], sizes[1] + 12u * 64 * 64 * 3);
    ASSERT_TRUE(animation.Finish(&error)) << error;
    const DecodedPng png = ReadBack(path);
    ASSERT_EQ(png.frames.size(), 60u);
    EXPECT_EQ(png.frames.back().rgb, noise.rgb);
}

// Nothing drawn, or the file given up before its end: no file is left,
// not even the temporary one, as none a viewer could read.
TEST(ScenarioAnimation, NothingDrawnIsAnErrorAndLeavesNoFile)
{
    TempFolder temp;
    const std::string path = temp.PathOf("never-drawn.png");
    {
        ScenarioAnimation animation(18);
        std::string error;
        ASSERT_TRUE(animation.Open(path, &error)) << error;
        EXPECT_FALSE(std::filesystem::is_empty(temp.path())) << "created at the start, so a bad name is refused at once";
        EXPECT_FALSE(animation.Finish(&error));
        EXPECT_EQ(error, path + ": the scenario draws no frame to animate");
        EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
    }
    {
        ScenarioAnimation animation(18);
        std::string error;
        ASSERT_TRUE(animation.Open(path, &error)) << error;
        animation.AddFrame(Plain(10));
    }
    EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << "never finished";
}

TEST(ScenarioAnimation, AWindowsDeviceNameIsRefusedAtTheOpen)
{
    ScenarioAnimation animation(18);
    std::string error;
    EXPECT_FALSE(animation.Open(::testing::TempDir() + "/Nul.apng.png", &error));
    EXPECT_EQ(error, "cannot write " + ::testing::TempDir() + "/Nul.apng.png: 'Nul' is a Windows device name, not a file name");
}

}  // namespace
