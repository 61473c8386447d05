// module_loader.h: loads a gauge module the way a panel system does -- the
// library, its two exported records, the host's service table stored in
// ImportTable -- and walks every record first, so a malformed module is
// one error line, not a crash. The handle unloads the module when it goes.
//
// A module loaded to run is noted with its addresses (loaded_modules.h),
// cannot end the process unseen (module_exits.h), and has the threads it
// left running stopped when it is unloaded (module_threads.h). Its ends
// are caught two ways: once loaded, its own imports of them are pointed at
// the host, which touches nothing else in the process; its load entry runs
// inside LoadLibrary, before those imports can be changed, so while a load
// is under way, and only then, ExitProcess and TerminateProcess themselves
// jump to the host, which lets its own ends pass.
//
// Usage:
//   std::unique_ptr<LoadedModule> module = LoadGaugeModule(path, PanelServiceTable(), &error);
//   if (!module) ...
//   ... module->records.gauges[0].elements ...
//   module = ReadGaugeModule(path, &error);  // to describe it: runs none of its code
//
// The loader room, gauge_host/loader/, is the Windows layer: this loader,
// module resources, the call gate and the module's own stack, how a run
// ends early, the modules noted, their ends caught and their threads, the
// panel's platform.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "panel_interface/gauges.h"
#include "gauge_host/placed_gauge/gauge_module.h"

class LoadedModule : public GaugeModule {
public:
    LoadedModule() = default;
    // The module's deinit routine once it was initialised, its threads
    // stopped, then the library freed.
    ~LoadedModule() override;
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    GAUGEHDR* header(size_t gauge) const { return static_cast<GAUGEHDR*>(image.At(records.gauges[gauge].header_address)); }

    HMODULE library = nullptr;
    GAUGESIMPORT* imports = nullptr;
    GAUGESLINKAGE* linkage = nullptr;
    MemorySpan image;  // the mapped module
    bool initialized = false;  // its module init routine has run
    std::string path;          // as the run named it, once noted as loaded to run
    unsigned threads_before = 0;  // the process's threads started before its load (module_threads.h)
};

// Null with one line in *error, naming the file, and nothing left loaded.
// Once loaded the module's init routine has run; the handle's end runs its
// deinit. Its bitmaps are its resources (LoadBitmapResource).
std::unique_ptr<LoadedModule> LoadGaugeModule(const std::string& path, HostPanelService* services,
                                              std::string* error);
// The module's records and resources without running any of its code: the
// file mapped as an image resource, nothing relocated, the records read at
// the image's preferred base. No import table is filled and no gauge can
// run; library serves its resources.
std::unique_ptr<LoadedModule> ReadGaugeModule(const std::string& path, std::string* error);
