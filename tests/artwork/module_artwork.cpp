/*
 * Decodes uncompressed resource bitmaps into a Bitmap whose pixels run top row first, and loads
 * the module's face and knob bitmaps once for all tests. LoadModuleArtwork reads every PE resource
 * with ReadPeResources, picks bitmaps 4357 and 4358 by numeric id, and decodes each with
 * DecodeResourceBitmap. Failures are recorded as text in ModuleArtwork::error instead of being
 * thrown, so callers must check that error is empty before using face or knob. The result lives in
 * a function-local static, so every call returns the same object, including a failed one.
 */
#include "tests/artwork/module_artwork.h"

#include "common/set_error.h"
#include "common/byte_order.h"

// On failure the Bitmap may hold header fields read before the check that failed, so callers must
// go by the return value, not by the fields.
bool DecodeResourceBitmap(const std::vector<uint8_t>& d, Bitmap* b, std::string* error)
{
    *b = {};
    // 40 bytes is the BITMAPINFOHEADER, and every header field read below lies inside it.
    if (d.size() < 40)
        return SetError(error, "bitmap shorter than its header");
    b->header_size = LittleEndian32(&d[0]);
    b->width = int32_t(LittleEndian32(&d[4]));
    // stored_height keeps the signed header value, while height is made positive below for
    // top-down bitmaps.
    b->height = b->stored_height = int32_t(LittleEndian32(&d[8]));
    b->planes = LittleEndian16(&d[12]);
    b->bits = LittleEndian16(&d[14]);
    b->compression = LittleEndian32(&d[16]);
    b->image_size = LittleEndian32(&d[20]);
    b->pixels_per_metre_x = int32_t(LittleEndian32(&d[24]));
    b->pixels_per_metre_y = int32_t(LittleEndian32(&d[28]));
    b->colours_used = LittleEndian32(&d[32]);
    b->colours_important = LittleEndian32(&d[36]);
    // A negative height passes this check because it marks top-down rows, but a zero height or a
    // non-positive width is refused.
    if (b->header_size != 40 || b->compression != 0 || (b->bits != 24 && b->bits != 8) || b->width <= 0 ||
        b->height == 0)
        return SetError(error, "not an uncompressed 24- or 8-bit bitmap");
    // A colours_used of 0 means a full 256-entry table; the knob declares 90 entries, and 24-bit
    // bitmaps carry no table.
    const size_t colours = b->bits == 8 ? (b->colours_used ? b->colours_used : 256) : 0;
    // Rows are padded to a multiple of 4 bytes: a 600-pixel 24-bit row takes exactly 1800 bytes,
    // while a 401-pixel 8-bit row takes (401 + 3) & ~3 = 404.
    const size_t row_bytes = (size_t(b->width) * b->bits / 8 + 3) & ~size_t(3);
    const bool bottom_up = b->height > 0;
    if (!bottom_up)
        b->height = -b->height;
    // Pixel rows follow the header and 4 bytes per table entry: for the knob this is 40 + 4 * 90 =
    // 400.
    const size_t rows_at = 40 + 4 * colours;
    // All rows are checked against the data size before any pixel is read, so the loops below stay
    // in bounds.
    if (d.size() < rows_at + row_bytes * b->height)
        return SetError(error, "bitmap shorter than its pixels");
    for (size_t i = 0; i < colours; ++i) {
        const size_t at = 40 + 4 * i;
        // Table entries are stored blue, green, red, reserved and are reordered here to RGB.
        b->colour_table.push_back({d[at + 2], d[at + 1], d[at]});
        b->colour_table_reserved.push_back(d[at + 3]);
    }
    // This is the first row in file order, which for a bottom-up bitmap is the lowest displayed
    // row.
    b->first_stored_row.assign(d.begin() + rows_at, d.begin() + rows_at + row_bytes);
    for (int y = 0; y < b->height; ++y) {
        // For bottom-up data, display row 0 comes from the last stored row; a top-down file maps
        // rows one to one.
        const size_t row = rows_at + row_bytes * size_t(bottom_up ? b->height - 1 - y : y);
        for (int x = 0; x < b->width; ++x) {
            if (b->bits == 24) {
                const size_t at = row + 3 * size_t(x);
                b->pixels.push_back({d[at + 2], d[at + 1], d[at]});
            } else {
                const uint8_t index = d[row + x];
                // With fewer than 256 table entries, a pixel byte can point past the table.
                if (index >= colours)
                    return SetError(error, "pixel index beyond the colour table");
                b->indices.push_back(index);
                b->pixels.push_back(b->colour_table[index]);
            }
        }
    }
    return true;
}

const ModuleArtwork& LoadModuleArtwork()
{
    // The lambda runs once on first call, and C++11 makes that initialisation thread-safe.
    static const ModuleArtwork artwork = [] {
        ModuleArtwork a;
        a.path = ZARO_GAU;
        std::string error;
        if (!ReadPeResources(a.path, &a.resources, &error)) {
            a.error = a.path + ": " + error;
            return a;
        }
        // FindPeResource matches only numbered resources, so named entries with these ids are
        // ignored.
        const PeResource* face = FindPeResource(a.resources, RESOURCE_BITMAP, 4357);
        const PeResource* knob = FindPeResource(a.resources, RESOURCE_BITMAP, 4358);
        if (!face || !knob)
            a.error = a.path + ": bitmap 4357 or 4358 missing";
        else if (!DecodeResourceBitmap(face->data, &a.face, &error) ||
                 !DecodeResourceBitmap(knob->data, &a.knob, &error))
            a.error = a.path + ": " + error;
        return a;
    }();
    return artwork;
}
