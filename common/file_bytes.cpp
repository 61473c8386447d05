#include "common/file_bytes.h"

#include <errno.h>
#include <string.h>

namespace {

bool CannotWrite(const std::string& path, std::string* error)
{
    *error = "cannot write " + path + ": " + strerror(errno);
    return false;
}

}  // namespace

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

FILE* OpenForWriting(const std::string& path, FileKind kind, std::string* error)
{
    FILE* file = fopen(path.c_str(), kind == FileKind::Text ? "w" : "wb");
    if (!file)
        CannotWrite(path, error);
    return file;
}

bool FinishWriting(FILE* file, const std::string& path, std::string* error)
{
    // A failed write leaves its reason in errno, which a good close keeps.
    const bool written = !ferror(file);
    if (fclose(file) != 0 || !written)
        return CannotWrite(path, error);
    return true;
}

bool WriteFileBytes(const std::string& path, const void* bytes, size_t size, std::string* error)
{
    FILE* file = OpenForWriting(path, FileKind::Binary, error);
    if (!file)
        return false;
    fwrite(bytes, 1, size, file);
    return FinishWriting(file, path, error);
}
