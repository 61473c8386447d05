// file_bytes.h: the one place files are opened, read and written, and
// folders made; the one place that says why a file could not be.
//
// Usage:
//   if (!ReadFileBytes(path, MaxPictureBytes, &bytes, &why)) ...  // why: "larger than 128 MiB"
//   if (!ReadFileHead(path, 4096, &head, &why)) ...
//   if (!WriteFileBytes(path, png, &error)) ...  // "cannot write PATH: REASON"
//   FILE* file = OpenForWriting(path, FileKind::Text, &error);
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
// it (WindowsDeviceIn): Windows would swallow the bytes.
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

// The file created, or emptied, for writing; null, with the error line,
// when it cannot be.
FILE* OpenForWriting(const std::string& path, FileKind kind, std::string* error);
// Closes the file; false, with the error line, when anything written to
// it did not reach it.
bool FinishWriting(FILE* file, const std::string& path, std::string* error);

// The file holds exactly bytes afterwards; false, with the error line,
// when it cannot be created or written whole.
bool WriteFileBytes(const std::string& path, const void* bytes, size_t size, std::string* error);
inline bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    return WriteFileBytes(path, bytes.data(), bytes.size(), error);
}

// Removes the file, if there is one.
void RemoveFile(const std::string& path);

// Creates the folder and its parents; false with the error line when it
// cannot. "" is the current folder, which is there.
bool MakeFolder(const std::string& path, std::string* error);
// The folder a file is to be written in, and its parents.
bool MakeFolderOf(const std::string& file, std::string* error);
