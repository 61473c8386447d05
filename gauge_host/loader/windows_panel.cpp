/*
 * Binds the panel core to Windows: folder listing and reading a module's records and bitmap sizes
 * without running it go through WindowsPanelSources, and loading a module to run goes through
 * LoadWindowsGaugeModule with the panel's service table.
 */
#include "gauge_host/loader/windows_panel.h"

#include "gauge_host/placed_gauge/service_table.h"
#include "gauge_host/loader/module_loader.h"
#include "gauge_host/loader/module_resources.h"
#include "gauge_host/panel/folder_listing.h"

bool WindowsPanelSources::ListFolder(const std::string& folder, std::vector<std::string>* names)
{
    return ListFolderNames(folder, names);
}

bool WindowsPanelSources::ReadModule(const std::string& path, ModuleRecords* records, ModuleFacts* facts,
                                     std::string* error)
{
    // The module lives only for this call. Its records are copied out and its bitmap facts are
    // read from its library before the unique_ptr releases it on return.
    std::unique_ptr<LoadedModule> module = ReadGaugeModule(path, error);
    if (!module)
        return false;
    *records = module->records;
    facts->path = path;
    facts->bitmaps = ReadBitmapFacts(module->library, module->records);
    return true;
}

std::unique_ptr<GaugeModule> LoadWindowsGaugeModule(const std::string& path, std::string* error)
{
    return LoadGaugeModule(path, PanelServiceTable(), error);
}
