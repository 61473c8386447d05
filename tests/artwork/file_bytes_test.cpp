// Whole files written and read back, and the line that says why a write
// failed: at the open, and at a write the open let through.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include "common/file_bytes.h"

namespace {

TEST(FileBytes, WrittenWholeAndReadBack)
{
    char folder[] = "/tmp/file_bytes_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/bytes.bin";
    const std::vector<uint8_t> bytes = {0, 1, '\n', 0xFF, '\r', 7};
    std::string error;
    ASSERT_TRUE(WriteFileBytes(path, bytes, &error)) << error;
    ASSERT_TRUE(WriteFileBytes(path, bytes.data(), 2, &error)) << error;  // a shorter file replaces it
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes(path, &read));
    EXPECT_EQ(read, (std::vector<uint8_t>{0, 1}));
    unlink(path.c_str());
    rmdir(folder);
}

TEST(FileBytes, FailuresSayWhichFileAndWhy)
{
    const struct {
        const char* what;
        std::string path, line;
    } cases[] = {
        {"no such folder", "/nonexistent-folder/bytes.bin",
         "cannot write /nonexistent-folder/bytes.bin: No such file or directory"},
        // The open succeeds; the bytes find no room.
        {"a full device", "/dev/full", "cannot write /dev/full: No space left on device"},
    };
    const std::vector<uint8_t> bytes(100000, 7);  // more than the stream's buffer
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileBytes(c.path, bytes, &error)) << c.what;
        EXPECT_EQ(error, c.line) << c.what;
    }
    std::string error;
    FILE* file = OpenForWriting("/dev/full", FileKind::Text, &error);
    ASSERT_NE(file, nullptr) << error;
    fputs("a line\n", file);
    EXPECT_FALSE(FinishWriting(file, "/dev/full", &error)) << "the close flushes what the buffer held";
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
}

}  // namespace
