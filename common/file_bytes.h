// file_bytes.h: a whole file read into memory.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// Replaces *bytes with the file's contents; false when it cannot be opened
// or read to its end.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);

// The same for a file that may be anything the user names: stops reading
// once it has more than max_bytes, and returns false with *too_large set.
bool ReadFileBytes(const std::string& path, size_t max_bytes, std::vector<uint8_t>* bytes, bool* too_large);
