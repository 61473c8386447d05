/*
 * Presents the gauge code linked into this program as a GaugeModule. Its records are walked inside
 * the program's own image, bounded by the linker's symbols, and bitmap requests are answered from
 * .bmp files in an artwork folder. LoadNativeModule fills a NativeModule, and NativeModuleLoader
 * wraps it as a loader that uses the path only in error messages. ImportTable is one global
 * object, so every load writes the same service table into it.
 */
#include "gauge_host/native/native_module.h"

#include "gauge/face.h"
#include "gauge/exports.h"
#include "common/file_bytes.h"
#include "gauge_host/placed_gauge/service_table.h"
#include "gauge_host/records/dib_reader.h"

// The linker's marks around the program's image.
extern "C" char __executable_start[], _end[];

namespace {

// A resource holds the bitmap without the .bmp file's header.
bool ReadArtwork(const std::string& path, std::vector<uint8_t>* dib, std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, &bytes)) {
        *error = "cannot read " + path;
        return false;
    }
    const uint8_t* at;
    size_t size;
    if (!DibInBmpFile(bytes, &at, &size)) {
        *error = path + " is not a .bmp file";
        return false;
    }
    dib->assign(at, at + size);
    return true;
}

}  // namespace

bool LoadNativeModule(const std::string& artwork_dir, NativeModule* module, std::string* error)
{
    // The image span is built from the program's first byte and its length up to _end, so
    // WalkModule can treat the running program like a mapped module file.
    auto* first = reinterpret_cast<uint8_t*>(__executable_start);
    module->image = {reinterpret_cast<uintptr_t>(first), first, size_t(_end - __executable_start)};
    // WalkModule is given the addresses of ImportTable and Linkage. A failed walk returns false
    // with error as WalkModule left it, and ImportTable is then not touched.
    if (!WalkModule(module->image, reinterpret_cast<uintptr_t>(&ImportTable), reinterpret_cast<uintptr_t>(&Linkage),
                    &module->records, error))
        return false;
    ImportTable.panels.address = PanelServiceTable();
    // artwork_dir is captured by value, so the callback outlives the caller's string. Its first
    // argument is ignored.
    module->bitmaps = [artwork_dir](void*, int32_t number, std::vector<uint8_t>* dib, std::string* error) {
        // Only the two numbered bitmaps exist. Any other number fails the way a missing resource
        // would.
        if (number != FACE_BITMAP && number != KNOB_BITMAP) {
            *error = "no bitmap resource with this number in the module";
            return false;
        }
        return ReadArtwork(artwork_dir + (number == FACE_BITMAP ? "/face.bmp" : "/knob.bmp"), dib, error);
    };
    return true;
}

GaugeModuleLoader NativeModuleLoader(const std::string& artwork_dir)
{
    // Every call loads the same program image whatever the path. The path only prefixes a failure,
    // e.g. "x.gau: " followed by the reason.
    return [artwork_dir](const std::string& path, std::string* error) -> std::unique_ptr<GaugeModule> {
        auto module = std::make_unique<NativeModule>();
        if (LoadNativeModule(artwork_dir, module.get(), error))
            return module;
        *error = path + ": " + *error;
        return nullptr;
    };
}
