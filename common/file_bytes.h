// file_bytes.h: whole files read into memory and written from it, and
// files opened to be written as they go; the one place that says why a
// file could not be written.
//
// Usage:
//   if (!ReadFileBytes(path, &bytes)) ...
//   if (!WriteFileBytes(path, png, &error)) ...  // "cannot write PATH: REASON"
//   FILE* file = OpenForWriting(path, FileKind::Text, &error);
//   fputs(line, file); ...
//   if (!FinishWriting(file, path, &error)) ...  // closes it, whatever happened
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

// Replaces *bytes with the file's contents; false when it cannot be opened
// or read to its end.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);

// The same for a file that may be anything the user names: stops reading
// once it has more than max_bytes, and returns false with *too_large set.
bool ReadFileBytes(const std::string& path, size_t max_bytes, std::vector<uint8_t>* bytes, bool* too_large);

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
