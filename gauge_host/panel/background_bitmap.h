// background_bitmap.h: a panel window's background bitmap read, as
// `describe` checks it and the stage draws it, so both refuse the same files.
#pragma once

#include <stddef.h>

#include <string>

#include "gauge_host/panel/panel_config.h"
#include "gauge_host/records/dib_reader.h"

// The largest window at 32 bits a pixel, and the file's headers: a
// background is read whole, and a file past this is refused unread.
constexpr size_t MaxBackgroundBytes = size_t(MaxWindowSize) * MaxWindowSize * 4 + (size_t(1) << 16);

// The .bmp file at path read whole; false with one line naming the file
// when it is no bitmap this host reads (not a regular file, too large, not
// a .bmp, a form ReadDib refuses).
bool ReadBackgroundBitmap(const std::string& path, Dib* bitmap, std::string* error);
