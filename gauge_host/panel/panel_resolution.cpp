#include "gauge_host/panel/panel_resolution.h"

#include <algorithm>
#include <map>

#include "common/set_error.h"
#include "common/paths.h"
#include "common/text_format.h"
#include "gauge_host/panel/panel_text.h"
#include "gauge_host/panel/placement_size.h"

namespace {

constexpr const char* ModuleExtension = ".gau";

// A module file as found and read for the placements that name it.
struct ModuleFile {
    std::string path, error;  // error: why no placement of it can be resolved
    ModuleRecords records;
    ModuleFacts facts;
};

std::string Shown(const std::string& folder) { return folder.empty() ? "." : folder; }

class Resolver {
public:
    Resolver(const std::string& gauges_folder, PanelSources* sources, PanelConfig* panel)
        : gauges_folder_(gauges_folder),
          panel_folder_(Utf8Of(PathFromUtf8(panel->path).parent_path())),
          sources_(sources),
          panel_(panel)
    {
    }

    void Backgrounds()
    {
        for (PanelWindow& w : panel_->windows) {
            if (w.file.empty())
                continue;
            w.file_path = FindInFolder(sources_, panel_folder_, w.file);
            if (w.file_path.empty())
                panel_->Problem(w.file_line, "background file " + w.file + " is not in the panel folder (" +
                                                 Shown(panel_folder_) + ")");
        }
    }

    void Place(PanelPlacement* p)
    {
        const PanelWindow& window = panel_->windows[p->window];
        std::string error;
        PanelBox box{p->x, p->y, p->width, p->height};
        p->resolved = Resolve(p, &box, &error);
        if (p->resolved) {
            p->box = box;
            p->pixels = PixelBox(window, box);
        } else {
            panel_->Problem(p->line, error);
        }
        // A box is known once sized, or when the line gives it whole.
        if (window.width && (p->resolved || p->height)) {
            const std::string outside = OutsideWindow(window, *p, box);
            if (!outside.empty())
                panel_->Problem(p->line, outside);
        }
    }

private:
    bool Resolve(PanelPlacement* p, PanelBox* box, std::string* error)
    {
        const ModuleFile& module = Module(p->module);
        if (!module.error.empty())
            return SetError(error, module.error);
        const std::vector<GaugeRecords>& gauges = module.records.gauges;
        const std::string file = Utf8Of(PathFromUtf8(module.path).filename());
        auto gauge = std::find_if(gauges.begin(), gauges.end(), [&](const GaugeRecords& g) {
            return p->gauge.empty() || SameIgnoringCase(g.name, p->gauge);
        });
        if (gauge == gauges.end()) {
            std::string names;
            for (const GaugeRecords& g : gauges)
                names += (names.empty() ? "" : ", ") + g.name;
            return SetError(error, gauges.empty() ? file + " holds no gauge"
                                              : Format("%s holds %s; it has no gauge \"%s\"", file.c_str(),
                                                       names.c_str(), p->gauge.c_str()));
        }
        GaugeShape shape;
        if (!ReadGaugeShape(*gauge, module.facts, &shape, error)) {
            *error = file + ": " + *error;
            return false;
        }
        if (!SizePlacement(*p, shape, box, error))
            return false;
        p->module_path = module.path;
        p->gauge_name = gauge->name;
        return true;
    }

    const ModuleFile& Module(const std::string& name)
    {
        auto [entry, added] = modules_.try_emplace(LowerCase(name));
        ModuleFile& module = entry->second;
        if (!added)
            return module;
        const std::string file = name + ModuleExtension;
        module.path = FindInFolder(sources_, panel_folder_, file);
        if (module.path.empty() && !gauges_folder_.empty())
            module.path = FindInFolder(sources_, gauges_folder_, file);
        if (module.path.empty())
            module.error = gauges_folder_.empty()
                               ? Format("%s is not in the panel folder (%s), and no --gauges folder was given",
                                        file.c_str(), Shown(panel_folder_).c_str())
                               : Format("%s is in neither the panel folder (%s) nor the gauges folder (%s)",
                                        file.c_str(), Shown(panel_folder_).c_str(), gauges_folder_.c_str());
        else
            sources_->ReadModule(module.path, &module.records, &module.facts, &module.error);
        return module;
    }

    std::string gauges_folder_, panel_folder_;
    PanelSources* sources_;
    PanelConfig* panel_;
    std::map<std::string, ModuleFile> modules_;  // by lower-case module name
};

}  // namespace

void ResolvePanel(const std::string& gauges_folder, PanelSources* sources, PanelConfig* panel)
{
    Resolver resolver(gauges_folder, sources, panel);
    resolver.Backgrounds();
    for (PanelPlacement& p : panel->placements)
        resolver.Place(&p);
    panel->SortProblems();
}

std::string FindInFolder(PanelSources* sources, const std::string& folder, const std::string& name)
{
    if (name.empty())
        return "";
    std::string path = folder;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == "." || part == "..") {
            if (!part.empty())
                path = PathIn(path, part);
            continue;
        }
        std::vector<std::string> names;
        if (!sources->ListFolder(Shown(path), &names))
            return "";
        auto match = std::find(names.begin(), names.end(), part);
        if (match == names.end())
            match = std::find_if(names.begin(), names.end(),
                                 [&](const std::string& n) { return SameIgnoringCase(n, part); });
        if (match == names.end())
            return "";
        path = PathIn(path, *match);
    }
    return path;
}
