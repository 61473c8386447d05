#include "gauge_host/loader/module_loader.h"

#include <string.h>

#include <optional>
#include <vector>

#include "common/file_bytes.h"
#include "common/utf16.h"
#include "common/windows_error.h"
#include "gauge_host/placed_gauge/module_calls.h"
#include "gauge_host/loader/loaded_modules.h"
#include "gauge_host/loader/module_exits.h"
#include "gauge_host/loader/module_resources.h"
#include "gauge_host/loader/module_threads.h"
#include "gauge_host/records/pe_header.h"

namespace {

// The load given up: the error names the file and says why; what was
// loaded goes with the handle.
std::nullptr_t AbandonLoad(std::string* error, const std::string& path, const std::string& message)
{
    *error = path + ": " + message;
    return nullptr;
}

bool CheckFileHead(const std::string& path, std::string* error)
{
    std::vector<uint8_t> head;
    std::string why;
    if (!ReadFileHead(path, PeHeadBytes, &head, &why)) {
        *error = "cannot open: " + why;
        return false;
    }
    return CheckModuleHead(head.data(), head.size(), error);
}

// Every page of [address, address + size) committed and readable, or
// writable too when asked: the walk reads the image, the host writes into
// the element records.
bool Accessible(uintptr_t address, size_t size, bool writable)
{
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const DWORD writes = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const uintptr_t end = address + size;
    while (address < end) {
        MEMORY_BASIC_INFORMATION region;
        if (!VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region) || region.State != MEM_COMMIT ||
            (region.Protect & PAGE_GUARD) || !(region.Protect & (writable ? writes : readable)))
            return false;
        address = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

// The image Windows mapped at bytes, with its headers. The records see it
// at base, where it lies, or at its preferred base when it was mapped
// without being relocated. Its headers lie within the first PeHeadBytes,
// as the file's did when it was checked.
bool MapImage(uint8_t* bytes, bool at_preferred_base, MemorySpan* image, PeHeader* header, std::string* message)
{
    if (!ReadPeHeader(bytes, PeHeadBytes, header, message))
        return false;
    *image = {at_preferred_base ? uintptr_t(header->image_base) : uintptr_t(bytes), bytes, header->image_size};
    if (Accessible(uintptr_t(bytes), image->size, false))
        return true;
    *message = "the mapped image has pages that cannot be read";
    return false;
}

// The records the host writes into: the service entry and each string's
// and needle's working fields.
bool CheckWritable(const ModuleRecords& records, std::string* message)
{
    if (!Accessible(records.service_entry, sizeof(void*), true)) {
        *message = "ImportTable lies in read-only memory, so the host cannot store its service table";
        return false;
    }
    for (const GaugeRecords& gauge : records.gauges)
        for (const ElementRecord& e : gauge.elements) {
            const size_t size = e.header.kind == ELEMENT_TYPE_STRING   ? sizeof(ELEMENT_STRING)
                                : e.header.kind == ELEMENT_TYPE_NEEDLE ? sizeof(ELEMENT_NEEDLE)
                                                                       : 0;
            if (size && !Accessible(e.address, size, true)) {
                *message = "gauge \"" + gauge.name + "\": element " + HexAddress(e.address) +
                           " lies in read-only memory, where the host keeps its working fields";
                return false;
            }
        }
    return true;
}

// Maps the file named, by its full path: a bare name would send LoadLibrary
// searching the program's own folder first, past the file just checked.
// A name without an extension gets a trailing dot, or the loader would
// look for NAME.dll instead.
std::unique_ptr<LoadedModule> Open(const std::string& path, DWORD flags, std::string* error)
{
    std::string message;
    if (!CheckFileHead(path, &message))
        return AbandonLoad(error, path, message);
    const std::wstring wide = Utf16(path);
    std::wstring full_path(GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), DWORD(full_path.size()), full_path.data(), nullptr);
    if (length == 0 || length >= full_path.size())
        return AbandonLoad(error, path, "cannot make a full path of it");
    full_path.resize(length);
    if (full_path.find(L'.', full_path.find_last_of(L"\\/") + 1) == std::wstring::npos)
        full_path += L'.';
    // No dialog boxes from the loader: a bad file is an error line, not a popup.
    const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    DWORD load_error = 0;
    auto module = std::make_unique<LoadedModule>();
    module->threads_before = ThreadsStartedSoFar();
    // The Windows loader calls the module's entry: through the gate, and
    // the process's ends caught meanwhile (none runs for a resource).
    module->library = CallThrough("load entry", path, [&] {
        std::optional<CatchingLoadEntryExits> catching;
        if (!(flags & LOAD_LIBRARY_AS_IMAGE_RESOURCE))
            catching.emplace();
        HMODULE library = LoadLibraryExW(full_path.c_str(), nullptr, flags);
        load_error = GetLastError();
        return library;
    });
    SetErrorMode(old_mode);
    if (!module->library)
        return AbandonLoad(error, path, "Windows cannot load it as a DLL: " + WindowsErrorText(load_error));
    module->resource = module->library;
    module->bitmaps = LoadBitmapResource;
    return module;
}

// An export's address by name, read from the image's export directory with
// every offset checked, for an image the loader mapped without running it.
bool FindExport(const MemorySpan& image, const PeDirectory& directory, const char* name, uintptr_t* address)
{
    if (!directory.address || !image.Contains(image.base + directory.address, sizeof(IMAGE_EXPORT_DIRECTORY)))
        return false;
    const auto& exports = *static_cast<const IMAGE_EXPORT_DIRECTORY*>(image.At(image.base + directory.address));
    const size_t length = strlen(name) + 1;
    for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
        const uintptr_t name_entry = image.base + exports.AddressOfNames + 4 * uintptr_t(i);
        const uintptr_t ordinal_entry = image.base + exports.AddressOfNameOrdinals + 2 * uintptr_t(i);
        if (!image.Contains(name_entry, 4) || !image.Contains(ordinal_entry, 2))
            return false;
        const uintptr_t text = image.base + *static_cast<const DWORD*>(image.At(name_entry));
        if (!image.Contains(text, length) || memcmp(image.At(text), name, length) != 0)
            continue;
        const WORD ordinal = *static_cast<const WORD*>(image.At(ordinal_entry));
        const uintptr_t function_entry = image.base + exports.AddressOfFunctions + 4 * uintptr_t(ordinal);
        if (ordinal >= exports.NumberOfFunctions || !image.Contains(function_entry, 4))
            return false;
        *address = image.base + *static_cast<const DWORD*>(image.At(function_entry));
        return true;
    }
    return false;
}

}  // namespace

LoadedModule::~LoadedModule()
{
    if (initialized && records.linkage.module_deinit)
        CallModule("module deinit routine", records.linkage.module_deinit);
    if (!path.empty())
        StopModuleThreads(path, image.base, image.base + image.size, threads_before);
    if (library)
        CallThrough("unload entry", path, [&] { return FreeLibrary(library); });
}

std::unique_ptr<LoadedModule> LoadGaugeModule(const std::string& path, HostPanelService* services, std::string* error)
{
    std::unique_ptr<LoadedModule> module = Open(path, LOAD_WITH_ALTERED_SEARCH_PATH, error);
    if (!module)
        return nullptr;
    module->imports = reinterpret_cast<GAUGESIMPORT*>(GetProcAddress(module->library, "ImportTable"));
    module->linkage = reinterpret_cast<GAUGESLINKAGE*>(GetProcAddress(module->library, "Linkage"));
    if (!module->imports)
        return AbandonLoad(error, path, "no export named ImportTable");
    if (!module->linkage)
        return AbandonLoad(error, path, "no export named Linkage");
    std::string message;
    PeHeader header;
    if (!MapImage(reinterpret_cast<uint8_t*>(module->library), false, &module->image, &header, &message))
        return AbandonLoad(error, path, message);
    NoteModuleLoaded(path.c_str(), module->library, module->image.size);
    module->path = path;
    RedirectModuleExits(module->library);
    if (!WalkModule(module->image, reinterpret_cast<uintptr_t>(module->imports),
                    reinterpret_cast<uintptr_t>(module->linkage), &module->records, &message) ||
        !CheckWritable(module->records, &message))
        return AbandonLoad(error, path, message);
    *static_cast<void**>(module->image.At(module->records.service_entry)) = services;
    // As a panel system does once a module is loaded.
    if (module->records.linkage.module_init)
        CallModule("module init routine", module->records.linkage.module_init);
    module->initialized = true;
    return module;
}

std::unique_ptr<LoadedModule> ReadGaugeModule(const std::string& path, std::string* error)
{
    std::unique_ptr<LoadedModule> module = Open(path, LOAD_LIBRARY_AS_IMAGE_RESOURCE, error);
    if (!module)
        return nullptr;
    // The handle of a resource mapping is tagged in its low bits.
    auto* bytes = reinterpret_cast<uint8_t*>(uintptr_t(module->library) & ~uintptr_t(3));
    std::string message;
    PeHeader header;
    // Nothing is relocated: the records hold addresses at the preferred base.
    if (!MapImage(bytes, true, &module->image, &header, &message))
        return AbandonLoad(error, path, message);
    uintptr_t imports = 0, linkage = 0;
    if (!FindExport(module->image, header.Directory(PeExports), "ImportTable", &imports))
        return AbandonLoad(error, path, "no export named ImportTable");
    if (!FindExport(module->image, header.Directory(PeExports), "Linkage", &linkage))
        return AbandonLoad(error, path, "no export named Linkage");
    if (!WalkModule(module->image, imports, linkage, &module->records, &message))
        return AbandonLoad(error, path, message);
    return module;
}
