#include "gauge_host/loader/windows_panel.h"

#include "gauge_host/host/service_table.h"
#include "gauge_host/loader/module_loader.h"
#include "gauge_host/loader/module_resources.h"
#include "gauge_host/panel/folder_listing.h"

namespace {

struct WindowsGaugeModule : GaugeModule {
    LoadedModule loaded;
    ~WindowsGaugeModule() override { UnloadGaugeModule(&loaded); }
};

}  // namespace

bool WindowsPanelSources::ListFolder(const std::string& folder, std::vector<std::string>* names)
{
    return ListFolderNames(folder, names);
}

bool WindowsPanelSources::ReadModule(const std::string& path, ModuleRecords* records, ModuleFacts* facts,
                                     std::string* error)
{
    LoadedModule module;
    if (!ReadGaugeModule(path.c_str(), nullptr, &module, error))
        return false;
    *records = module.records;
    facts->path = path;
    facts->bitmaps = ReadBitmapFacts(module.library, module.records);
    UnloadGaugeModule(&module);
    return true;
}

std::unique_ptr<GaugeModule> LoadWindowsGaugeModule(const std::string& path, std::string* error)
{
    auto module = std::make_unique<WindowsGaugeModule>();
    if (!LoadGaugeModule(path.c_str(), nullptr, PanelServiceTable(), &module->loaded, error))
        return nullptr;
    module->records = module->loaded.records;
    module->bitmaps = LoadBitmapResource;
    module->resource = module->loaded.library;
    return module;
}
