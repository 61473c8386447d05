// file_bytes.h: the one place files are opened, read and written, and
// folders made; the one place that says why a file could not be.
//
// Usage:
//   if (!ReadFileBytes(path, MaxPictureBytes, &bytes, &why)) ...  // why: "larger than 128 MiB"
//   if (!ReadFileHead(path, 4096, &head, &why)) ...
//   if (!WriteFileBytes(path, png, &error)) ...  // "cannot write PATH: REASON"
//   WholeFile out;                               // a file that is there whole or not at all
//   if (!out.Open(path, &error)) ...
//   out.Write(bytes, size); ...
//   if (!out.Commit(&error)) ...                 // at its name now; else the old file stands
//   FILE* file = OpenForWriting(path, FileKind::Text, &error);  // read as it grows
//   fputs(line, file); ...
//   if (!FinishWriting(file, path, &error)) ...  // closes it, whatever happened
//   if (!MakeFolder("out/demo", &error)) ...
//
// Paths are UTF-8, as the user gave them; on Windows they are opened
// through the wide API, so any name a file system has works. Only a
// regular file is read: a folder, a device (/dev/zero, NUL), a pipe or a
// FIFO named where a file is expected is refused at once, before anything
// is read (a FIFO with no writer would wait for one for good). Nothing is
// written to, or made as a folder at, a path with a Windows device name in
// it (WindowsDeviceIn): Windows would swallow the bytes. A full disk is
// said in the same words on every system: "no space left on the device".
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

// Replaces *bytes with the whole of a regular file of at most max_bytes;
// false when it cannot, with the reason in *why: the system's ("No such
// file or directory"), "a device, not a file", "larger than 128 MiB".
bool ReadFileBytes(const std::string& path, size_t max_bytes, std::vector<uint8_t>* bytes, std::string* why);
// Without a bound: for the files the project makes itself.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);
// The first count bytes of a regular file, or all of a shorter one.
bool ReadFileHead(const std::string& path, size_t count, std::vector<uint8_t>* bytes, std::string* why);

// Text: lines end as the system ends them (CR LF on Windows).
enum class FileKind { Binary, Text };

// A file written under a temporary name in its own folder and renamed
// over its name once complete, so that a write that fails or is cut short
// -- a full disk, a run that ends -- leaves no truncated file there, and
// whatever stood there before stands. The temporary file is removed when
// anything fails, or when the object goes without Commit. A name that is
// there as a device or a FIFO, not a file, is written in place: there is
// no file to replace, and renaming over it would break what reads it.
// Bytes go straight to the system, each write whole (a short one carried
// on), so the reason a write failed is the system's own.
class WholeFile {
public:
    static constexpr intptr_t NoHandle = -1;

    WholeFile() = default;
    ~WholeFile() { Drop(); }
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // False, with the error line, when it cannot be created: a folder at
    // the name, no folder for it, a Windows device name.
    bool Open(const std::string& path, std::string* error);
    // After what was written. The first failure is kept for Commit to
    // say; nothing is written after it.
    void Write(const void* bytes, size_t size);
    // Over bytes written before, from offset: what is known only at the
    // end, such as a count. Writes after it go on at the end.
    void WriteAt(uint64_t offset, const void* bytes, size_t size);
    // Closes it and puts it at its name; false, with the error line
    // naming that name, when a write, the close or the rename failed:
    // then nothing of it is left.
    bool Commit(std::string* error);
    // Closes it and removes what was written.
    void Drop();

    bool open() const { return handle_ != NoHandle; }
    // A write failed: nothing more reaches the file.
    bool failed() const { return !failure_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string temporary_;  // "" when written in place
    intptr_t handle_ = NoHandle;  // a descriptor, or a Windows HANDLE
    uint64_t written_ = 0;  // bytes, up to the end
    std::string failure_;  // why a write failed, the first time
};

// The file created, or emptied, for writing, for a file read while it is
// written (events.csv, a log); null, with the error line, when it cannot
// be.
FILE* OpenForWriting(const std::string& path, FileKind kind, std::string* error);
// Closes the file; false, with the error line, when anything written to
// it did not reach it.
bool FinishWriting(FILE* file, const std::string& path, std::string* error);

// The file holds exactly bytes afterwards (a WholeFile); false, with the
// error line, when it cannot be created or written whole, and then the
// file is as it was.
bool WriteFileBytes(const std::string& path, const void* bytes, size_t size, std::string* error);
inline bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    return WriteFileBytes(path, bytes.data(), bytes.size(), error);
}

// Creates the folder and its parents; false with the error line when it
// cannot. "" is the current folder, which is there.
bool MakeFolder(const std::string& path, std::string* error);
// The folder a file is to be written in, and its parents.
bool MakeFolderOf(const std::string& file, std::string* error);
