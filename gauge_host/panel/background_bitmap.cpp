/*
 * Reads a background .bmp in three checked steps: a size-bounded file read, finding the DIB past
 * the file header, and decoding it. Each failure becomes one line that starts with the path.
 */
#include "gauge_host/panel/background_bitmap.h"

#include <stdint.h>

#include <vector>

#include "common/file_bytes.h"

bool ReadBackgroundBitmap(const std::string& path, Dib* bitmap, std::string* error)
{
    std::vector<uint8_t> file;
    std::string why;
    if (!ReadFileBytes(path, MaxBackgroundBytes, &file, &why)) {
        *error = path + ": cannot read the background bitmap: " + why;
        return false;
    }
    const uint8_t* dib;
    size_t size;
    if (!DibInBmpFile(file, &dib, &size)) {
        *error = path + " is not a .bmp file";
        return false;
    }
    if (!ReadDib(dib, size, bitmap, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}
