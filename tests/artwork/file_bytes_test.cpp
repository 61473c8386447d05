// Whole files written and read back, and the line that says why a write
// failed: at the open, and at a write the open let through. What is not a
// regular file, or is past the bound, is refused before it is read; no
// file or folder is made at a Windows device name; paths are UTF-8.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/file_bytes.h"
#include "common/paths.h"
#include "tests/common/temp_folder.h"

namespace {

TEST(FileBytes, WrittenWholeAndReadBack)
{
    TempFolder temp;
    const std::string path = temp.PathOf("bytes.bin");
    const std::vector<uint8_t> bytes = {0, 1, '\n', 0xFF, '\r', 7};
    std::string error;
    ASSERT_TRUE(WriteFileBytes(path, bytes, &error)) << error;
    ASSERT_TRUE(WriteFileBytes(path, bytes.data(), 2, &error)) << error;  // a shorter file replaces it
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadFileBytes(path, &read));
    EXPECT_EQ(read, (std::vector<uint8_t>{0, 1}));
}

TEST(FileBytes, FailuresSayWhichFileAndWhy)
{
    const struct {
        const char* what;
        std::string path, line;
    } cases[] = {
        {"no such folder", "/nonexistent-folder/bytes.bin",
         "cannot write /nonexistent-folder/bytes.bin: No such file or directory"},
        // The open succeeds; the bytes find no room. A device is written
        // in place, not replaced.
        {"a full device", "/dev/full", "cannot write /dev/full: no space left on the device"},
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
    EXPECT_EQ(error, "cannot write /dev/full: no space left on the device");
}

// The names in a folder, sorted: a temporary file left would show.
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Text(const std::string& path)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path;
    return std::string(bytes.begin(), bytes.end());
}

// A whole file is at its name only once complete: meanwhile, and after
// anything fails, the file that was there stands as it was, and no
// temporary file is left beside it.
TEST(WholeFile, TheOldFileStandsUntilTheNewIsWhole)
{
    TempFolder temp;
    const std::string path = temp.PathOf("picture.png");
    std::string error;
    ASSERT_TRUE(WriteFileBytes(path, "old", 3, &error)) << error;
    {
        WholeFile file;
        ASSERT_TRUE(file.Open(path, &error)) << error;
        file.Write("new", 3);
        EXPECT_EQ(Text(path), "old") << "written beside it";
        EXPECT_EQ(NamesIn(temp.path()).size(), 2u);
        ASSERT_TRUE(file.Commit(&error)) << error;
    }
    EXPECT_EQ(Text(path), "new");
    EXPECT_EQ(NamesIn(temp.path()), std::vector<std::string>{"picture.png"});
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    TempFolder temp;
    const std::string path = temp.PathOf("picture.png");
    std::string error;
    // A file past the process's size limit fails as a full disk does: at
    // a write the open let through.
    const std::vector<uint8_t> large(256 << 10, 7);
    constexpr rlim_t Limit = 64 << 10;
    const struct {
        const char* what;
        std::function<void(WholeFile*)> write;  // between Open and Commit
        std::string line;  // "": never committed
    } cases[] = {
        {"a write past the size limit", [&](WholeFile* file) {
             struct rlimit before;
             getrlimit(RLIMIT_FSIZE, &before);
             struct rlimit limit = before;
             limit.rlim_cur = Limit;
             setrlimit(RLIMIT_FSIZE, &limit);
             file->Write(large.data(), large.size());
             setrlimit(RLIMIT_FSIZE, &before);
         },
         "cannot write " + path + ": File too large"},
        {"a folder made at the name meanwhile", [&](WholeFile* file) {
             file->Write("new", 3);
             std::filesystem::rename(path, temp.PathOf("moved"));
             std::filesystem::create_directories(path + "/inside");
         },
         "cannot write " + path + ": Is a directory"},
        {"given up", [](WholeFile* file) { file->Write("new", 3); }, ""},
    };
    signal(SIGXFSZ, SIG_IGN);  // the write fails, rather than the process
    for (const auto& c : cases) {
        std::filesystem::remove_all(path);
        std::filesystem::remove(temp.PathOf("moved"));
        ASSERT_TRUE(WriteFileBytes(path, "old", 3, &error)) << error;
        {
            WholeFile file;
            ASSERT_TRUE(file.Open(path, &error)) << error;
            c.write(&file);
            if (!c.line.empty()) {
                EXPECT_FALSE(file.Commit(&error)) << c.what;
                EXPECT_EQ(error, c.line) << c.what;
            }
        }
        const bool moved = std::filesystem::exists(temp.PathOf("moved"));
        EXPECT_EQ(Text(moved ? temp.PathOf("moved") : path), "old") << c.what;
        const std::vector<std::string> left = NamesIn(temp.path()),
                                       expected = moved ? std::vector<std::string>{"moved", "picture.png"}
                                                        : std::vector<std::string>{"picture.png"};
        EXPECT_EQ(left, expected) << c.what;
    }
    signal(SIGXFSZ, SIG_DFL);
}

class ReadBounds : public ::testing::Test {
protected:
    TempFolder temp;
    const std::string folder = temp.path();
};

TEST_F(ReadBounds, OnlyRegularFilesWithinTheBoundAreRead)
{
    std::string error;
    ASSERT_TRUE(WriteFileBytes(folder + "/ten.bin", std::vector<uint8_t>(10, 7), &error)) << error;
    std::filesystem::create_symlink("/dev/zero", folder + "/zero-link");
    ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
    const struct {
        std::string path;
        size_t max_bytes;
        const char* why;  // null: read
    } cases[] = {
        {folder + "/ten.bin", 10, nullptr},
        {folder + "/ten.bin", 9, "larger than 9 bytes"},
        {folder + "/ten.bin", 0, "larger than 0 bytes"},
        {folder + "/none.bin", 10, "No such file or directory"},
        {folder, 10, "a folder, not a file"},
        {"/dev/zero", size_t(1) << 20, "a device, not a file"},
        {folder + "/zero-link", size_t(64) << 10, "a device, not a file"},
        {folder + "/fifo", 10, "a pipe or FIFO, not a file"},  // with no writer: refused, not waited on
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = {1};
        std::string why;
        EXPECT_EQ(ReadFileBytes(c.path, c.max_bytes, &bytes, &why), c.why == nullptr) << c.path;
        EXPECT_EQ(why, c.why ? c.why : "") << c.path;
        EXPECT_EQ(bytes.size(), c.why ? 0u : 10u) << c.path;
    }
}

TEST_F(ReadBounds, TheHeadOfAFile)
{
    std::string error, why;
    ASSERT_TRUE(WriteFileBytes(folder + "/ten.bin", std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, &error));
    std::vector<uint8_t> head;
    ASSERT_TRUE(ReadFileHead(folder + "/ten.bin", 4, &head, &why)) << why;
    EXPECT_EQ(head, (std::vector<uint8_t>{0, 1, 2, 3}));
    ASSERT_TRUE(ReadFileHead(folder + "/ten.bin", 64, &head, &why)) << why;
    EXPECT_EQ(head.size(), 10u) << "all of a shorter file";
    EXPECT_FALSE(ReadFileHead("/dev/zero", 4, &head, &why));
    EXPECT_EQ(why, "a device, not a file");
}

// Windows would swallow what is written there, in any folder, whatever
// the extension or case; the names that only look alike are files.
TEST_F(ReadBounds, NothingIsWrittenAtAWindowsDeviceName)
{
    const struct {
        const char* path;
        const char* device;  // "": not one
    } cases[] = {
        {"aux.png", "aux"},       {"NUL.png", "NUL"},           {"Com1.png", "Com1"},  {"lpt9", "lpt9"},
        {"con", "con"},           {"prn.tar.gz", "prn"},        {"nul .png", "nul"},   {"out/AUX/a.png", "AUX"},
        {"C:\\x\\com3.png", "com3"}, {"conout$.txt", "conout$"}, {"com\xC2\xB9.png", "com\xC2\xB9"},
        {"com10.png", ""},        {"auxiliary.png", ""},        {"lpt.png", ""},       {"nul_file.png", ""},
        {"com0.png", ""},         {"out.aux/con-x.png", ""},    {"\xC3\xBCn\xC3\xAF.png", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsDeviceIn(c.path), c.device) << c.path;
        if (!*c.device)
            continue;
        const std::string path = folder + "/" + c.path;
        const std::string reason = std::string("'") + c.device + "' is a Windows device name, not a file name";
        std::string error;
        EXPECT_FALSE(WriteFileBytes(path, std::vector<uint8_t>{1}, &error)) << c.path;
        EXPECT_EQ(error, "cannot write " + path + ": " + reason);
        EXPECT_FALSE(MakeFolder(path, &error)) << c.path;
        EXPECT_EQ(error, "cannot create folder " + path + ": " + reason);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing made";
}

// A Linux user's name as it is, in and out: joined, split and written.
TEST_F(ReadBounds, UnicodePathsAsTheyAre)
{
    const std::string name = "\xC3\xBCn\xC3\xAF\xE6\x97\xA5\xE6\x9C\xAC";  // ünï日本
    const std::string file = PathIn(folder + "/" + name, "\xC3\x9F.scenario");     // ß.scenario
    EXPECT_EQ(Utf8Of(PathFromUtf8(file).parent_path()), folder + "/" + name);
    EXPECT_EQ(Utf8Of(PathFromUtf8(file).stem()), "\xC3\x9F");
    std::string error, why;
    ASSERT_TRUE(MakeFolderOf(file, &error)) << error;
    ASSERT_TRUE(WriteFileBytes(file, std::vector<uint8_t>{'o', 'k'}, &error)) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(file, 2, &bytes, &why)) << why;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'o', 'k'}));
}

}  // namespace
