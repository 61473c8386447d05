/*
 * Finds, for a panel already read, each window's background file and each placement's module and
 * gauge, and sizes each placement's box. ResolvePanel runs a Resolver over the windows first,
 * because a background can set a window's height that placement boxes are then measured against,
 * and then over every placement in order. Module files are looked up and read through PanelSources
 * once per lower-case name and kept in the Resolver's map for all later placements. Every file
 * name a panel gives goes through FindInFolder, which walks it one part at a time under a single
 * folder. Problems are added as they are found and sorted by line at the end.
 */
#include "gauge_host/panel/panel_resolution.h"

#include <math.h>

#include <algorithm>
#include <map>

#include "common/set_error.h"
#include "common/paths.h"
#include "common/text_format.h"
#include "gauge_host/panel/background_bitmap.h"
#include "gauge_host/panel/panel_text.h"
#include "gauge_host/panel/placement_size.h"

namespace {

constexpr const char* ModuleExtension = ".gau";

// A module file as found and read for the placements that name it.
struct ModuleFile {
    // A non-empty error makes every placement naming this module fail with that text, so the
    // search runs only once.
    std::string path, error;  // error: why no placement of it can be resolved
    ModuleRecords records;
    ModuleFacts facts;
    // At most one of these is set, and only when no MODULE.gau was found in the same folder.
    std::string xml_folder, xml_cabinet;  // where MODULE is an XML gauge's folder or .cab instead
};

// A module or background name a panel file gives may reach sub-folders,
// never above its folder: a panel downloaded with an aircraft must not make
// gauge-host load or read a file elsewhere. "" when it stays inside.
std::string LeavesItsFolder(const std::string& name)
{
    // A second character of ':' catches "C:gauge" as well as "C:\gauge".
    if (name.size() >= 2 && name[1] == ':')
        return "names a drive";
    // Callers rule out an empty name before this check.
    if (name[0] == '/' || name[0] == '\\')
        return "is an absolute path";
    return ClimbsAbove(name) ? "reaches above its folder with .." : "";
}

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
        // A window with no file keeps the size its own lines gave.
        for (PanelWindow& w : panel_->windows) {
            if (w.file.empty())
                continue;
            const std::string outside = LeavesItsFolder(w.file);
            if (!outside.empty()) {
                panel_->Problem(w.file_line, "background file " + w.file + " " + outside +
                                                 ": only files inside the panel folder are read, and it is not");
                continue;
            }
            w.file_path = FindInFolder(sources_, panel_folder_, w.file);
            if (w.file_path.empty()) {
                panel_->Problem(w.file_line, "background file " + w.file + " is not in the panel folder (" +
                                                 Shown(panel_folder_) + ")");
                continue;
            }
            Dib bitmap;
            std::string error;
            if (!sources_->ReadBackground(w.file_path, &bitmap, &error)) {
                panel_->Problem(w.file_line, error);
                // Cleared so the stage, which takes an empty file_path with a non-empty file as
                // not found, does not try to draw it.
                w.file_path.clear();
                continue;
            }
            if (w.height_from_background) {
                // Height follows the bitmap's proportions at the written width. For example, width
                // 400 with an 800x600 bitmap gives 400*600/800 = 300, clamped to 1..MaxWindowSize.
                w.height = std::clamp(int(lround(double(w.width) * bitmap.height / bitmap.width)), 1, MaxWindowSize);
                if (w.kind == PanelWindow::Window)
                    w.pixel_height = w.height;
            }
        }
    }

    void Place(PanelPlacement* p)
    {
        const PanelWindow& window = panel_->windows[p->window];
        std::string error;
        // Starts as written; SizePlacement fills in what the line left out.
        PanelBox box{p->x, p->y, p->width, p->height};
        p->resolved = Resolve(p, &box, &error);
        if (p->resolved) {
            p->box = box;
            p->pixels = PixelBox(window, box);
        } else {
            // Its box as written, H following W where not given: where the
            // stage marks the gauge it cannot run.
            if (!error.empty())
                panel_->Problem(p->line, error);
            // A written H or an unseen placement keeps H as it is; otherwise H is W, so "x,y,100"
            // gives a 100x100 box.
            p->box = {p->x, p->y, p->width, p->height || p->unseen ? p->height : p->width};
            // With no width there is nothing to scale, so the box keeps its place with zero size.
            p->pixels = p->width ? PixelBox(window, p->box) : PixelBox(window, {p->x, p->y, 0, 0});
        }
        // A box is known once sized, or when the line gives it whole.
        if (window.width && window.height && !p->unseen && (p->resolved || p->height)) {
            // On failure, box still holds the line's own x, y, W and H, which this check allows
            // only when H was given.
            const std::string outside = OutsideWindow(window, *p, box);
            if (!outside.empty())
                panel_->Warning(p->line, outside);
        }
    }

private:
    bool Resolve(PanelPlacement* p, PanelBox* box, std::string* error)
    {
        const ModuleFile& module = Module(p->module);
        if (!module.error.empty())
            return SetError(error, module.error);
        if (!module.xml_folder.empty() || !module.xml_cabinet.empty())
            return XmlGauge(module, p, error);
        const std::vector<GaugeRecords>& gauges = module.records.gauges;
        const std::string file = Utf8Of(PathFromUtf8(module.path).filename());
        auto gauge = std::find_if(gauges.begin(), gauges.end(), [&](const GaugeRecords& g) {
            // With no !GAUGE the module's first gauge is taken; otherwise the first whose name
            // matches without case.
            return p->gauge.empty() || SameIgnoringCase(g.name, p->gauge);
        });
        if (gauge == gauges.end()) {
            std::string names;
            for (const GaugeRecords& g : gauges)
                names += (names.empty() ? "" : ", ") + g.name;
            // The message lists the gauges the module does hold, so the panel line can be
            // corrected against it.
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
        // Only a resolved placement carries the module path and the gauge's exact record name, and
        // PanelSession matches on both.
        p->module_path = module.path;
        p->gauge_name = gauge->name;
        return true;
    }

    // An XML gauge is found, and not a problem: gauge-host does not run it,
    // and the stage shows its place. In a folder its GAUGE.xml must be
    // there; a .cab is taken as it is, unopened.
    bool XmlGauge(const ModuleFile& module, PanelPlacement* p, std::string* error)
    {
        // Cleared so that a found XML gauge leaves Place with an empty error and no problem, while
        // the placement stays unresolved.
        error->clear();
        if (p->gauge.empty())
            return SetError(error, "XML gauges are named MODULE!GAUGE, and " + p->key + " names no gauge");
        if (!module.xml_folder.empty()) {
            p->xml_gauge_path = FindInFolder(sources_, module.xml_folder, p->gauge + ".xml");
            if (p->xml_gauge_path.empty())
                return SetError(error, "XML gauge folder " + module.xml_folder + " holds no " + p->gauge + ".xml");
        } else {
            // The .cab is not listed or searched, so its GAUGE is not checked.
            p->xml_gauge_path = module.xml_cabinet;
        }
        return false;
    }

    // MODULE's folder or MODULE.cab in folder, where it holds XML gauges.
    void FindXmlGauges(const std::string& folder, const std::string& name, ModuleFile* module)
    {
        const std::string found = FindInFolder(sources_, folder, name);
        std::vector<std::string> names;
        // A folder that can be listed counts as XML; a name that is a file, or that cannot be
        // listed, falls through to MODULE.cab.
        if (!found.empty() && sources_->ListFolder(found, &names))
            module->xml_folder = found;
        else
            module->xml_cabinet = FindInFolder(sources_, folder, name + ".cab");
    }

    const ModuleFile& Module(const std::string& name)
    {
        // try_emplace both checks the cache and creates the entry, so a name seen before, in any
        // case, returns its earlier result, error included.
        auto [entry, added] = modules_.try_emplace(LowerCase(name));
        ModuleFile& module = entry->second;
        if (!added)
            return module;
        const std::string outside = LeavesItsFolder(name);
        if (!outside.empty()) {
            module.error = "module " + name + " " + outside +
                           ": only modules inside the panel folder and the gauges folder are loaded, and it is not";
            return module;
        }
        const std::string file = name + ModuleExtension;
        std::vector<std::string> folders = {panel_folder_};
        if (!gauges_folder_.empty())
            folders.push_back(gauges_folder_);
        // The panel folder is searched before the gauges folder, and within each folder .gau comes
        // before XML. So an XML gauge in the panel folder wins over a .gau in the gauges folder.
        for (const std::string& folder : folders) {
            module.path = FindInFolder(sources_, folder, file);
            if (!module.path.empty())
                break;
            FindXmlGauges(folder, name, &module);
            if (!module.xml_folder.empty() || !module.xml_cabinet.empty())
                return module;
        }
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

bool PanelSources::ReadBackground(const std::string& path, Dib* bitmap, std::string* error)
{
    return ReadBackgroundBitmap(path, bitmap, error);
}

void ResolvePanel(const std::string& gauges_folder, PanelSources* sources, PanelConfig* panel)
{
    // Backgrounds must come first, because Place reads window.width and window.height for its
    // pixel box and its outside-window warning.
    Resolver resolver(gauges_folder, sources, panel);
    resolver.Backgrounds();
    for (PanelPlacement& p : panel->placements)
        resolver.Place(&p);
    // Problems were added window by window, then placement by placement; sorting restores file
    // order.
    panel->SortProblems();
}

std::string FindInFolder(PanelSources* sources, const std::string& folder, const std::string& name)
{
    // Checked before any listing, so a name that leaves the folder is never looked up at all.
    if (name.empty() || !LeavesItsFolder(name).empty())
        return "";
    std::vector<std::string> parts;  // each as the folder spells it
    // Builds the path from the names as the folder lists them, so the result carries the disk's
    // spelling rather than the panel's.
    auto path_of = [&] {
        std::string path = folder;
        for (const std::string& part : parts)
            path = PathIn(path, part);
        return path;
    };
    for (const std::string& part : PathParts(name)) {
        if (part == "..")
            parts.pop_back();  // never above folder: LeavesItsFolder said so
        // "." and empty parts from doubled separators add nothing; ".." has already stepped back
        // one part.
        if (part.empty() || part == "." || part == "..")
            continue;
        std::vector<std::string> names;
        // Shown lists "." for an empty folder, the current one.
        if (!sources->ListFolder(Shown(path_of()), &names))
            return "";
        // An exact match is tried first, so that of two names differing only in case the one
        // written is taken. For example, "Clock.bmp" with "clock.bmp" and "Clock.bmp" both listed
        // picks "Clock.bmp".
        auto match = std::find(names.begin(), names.end(), part);
        if (match == names.end())
            match = std::find_if(names.begin(), names.end(),
                                 [&](const std::string& n) { return SameIgnoringCase(n, part); });
        if (match == names.end())
            return "";
        parts.push_back(*match);
    }
    // A name made only of "." parts names the folder itself, not a file, and yields "".
    return parts.empty() ? "" : path_of();
}
