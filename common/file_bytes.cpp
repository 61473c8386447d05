#include "common/file_bytes.h"

#include <stdio.h>

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes)
{
    bool too_large;
    return ReadFileBytes(path, SIZE_MAX - 1, bytes, &too_large);
}

bool ReadFileBytes(const std::string& path, size_t max_bytes, std::vector<uint8_t>* bytes, bool* too_large)
{
    bytes->clear();
    *too_large = false;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t chunk[65536];
    size_t got;
    while (!*too_large && (got = fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + got);
        *too_large = bytes->size() > max_bytes;
    }
    const bool complete = !ferror(file) && !*too_large;
    fclose(file);
    if (*too_large)
        bytes->clear();
    return complete;
}
