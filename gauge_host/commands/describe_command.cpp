/*
 * Carries out describe for a module or for a panel configuration. For a module, it reads the
 * records, picks the gauge named by --gauge, prints the tree, and checks the bitmaps of that
 * gauge's elements. With --areas, it also previews the gauge and writes its mouse areas over the
 * face as a PNG. For a panel, it reads and resolves the configuration, prints it, and derives the
 * exit status from its problems and warnings.
 */
#include "gauge_host/commands/describe_command.h"

#include <stdio.h>

#include "common/exit_status.h"
#include "common/messages.h"
#include "gauge_host/commands/gauge_description.h"
#include "gauge_host/draw/area_overlay.h"
#include "gauge_host/placed_gauge/placed_gauge.h"
#include "gauge_host/loader/module_loader.h"
#include "gauge_host/loader/module_resources.h"
#include "gauge_host/loader/windows_panel.h"
#include "gauge_host/panel/panel_description.h"
#include "gauge_host/panel/panel_reader.h"
#include "gauge_host/records/record_lookup.h"
#include "gauge_host/pictures/output_files.h"

namespace {

int Describe(const LoadedModule& module, const GaugeRecords& gauge, const Options& options)
{
    ModuleFacts facts;
    facts.path = options.stage.path;
    facts.bitmaps = ReadBitmapFacts(module.library, module.records);
    facts.resources = ListResources(module.library);
    ReadVersionFacts(options.stage.path.c_str(), &facts);
    DescribeModule(module.records, facts, stdout);
    // The bitmaps as run installs them: a module run refuses for one is
    // refused here too, after the tree that shows it.
    for (const ElementRecord& element : gauge.elements) {
        const int32_t number = element.header.bitmap;
        // String elements are not checked for a bitmap. facts.bitmaps[number] inserts an empty
        // entry when the number is missing, so a bitmap with no facts passes the check.
        if (number != BITMAP_NONE && element.header.kind != ELEMENT_TYPE_STRING && !facts.bitmaps[number].error.empty())
            return Refuse(options.stage.path + ": gauge \"" + gauge.name + "\": bitmap " + std::to_string(number) + ": " +
                          facts.bitmaps[number].error);
    }
    // Without --areas, describe ends after the tree and the bitmap check.
    if (options.areas.empty())
        return ExitOk;

    PlacedGauge host(gauge, module.bitmaps, View{});
    std::string error;
    // Preview fills host.frame(). If it fails, describe is refused before anything is drawn.
    if (!host.Preview(module.library, &error))
        return Refuse(options.stage.path + ": " + error);
    Frame frame = host.frame();
    DrawMouseAreas(&frame, gauge.mouse_areas, 1.0);
    if (!WriteFramePng(frame, options.areas, &error))
        return Refuse(error);
    // The preview's warnings are printed only after the PNG has been written.
    for (const std::string& warning : host.warnings())
        Warn(warning);
    printf("wrote %s: the mouse areas of gauge \"%s\", tinted as in the table\n", options.areas.c_str(),
           gauge.name.c_str());
    return ExitOk;
}

}  // namespace

int DescribeModuleCommand(const Options& options)
{
    std::string error;
    const std::unique_ptr<LoadedModule> module = ReadGaugeModule(options.stage.path, &error);
    if (!module)
        return Refuse(error);
    const size_t gauge = FindGauge(module->records, options.stage.gauge);
    // FindGauge signals "not found" by returning gauges.size(), so the index is compared with that
    // before it is used.
    if (gauge == module->records.gauges.size())
        return Refuse(options.stage.path + ": " + NoGaugeNamed(module->records, options.stage.gauge));
    return Describe(*module, module->records.gauges[gauge], options);
}

int DescribePanelCommand(const Options& options)
{
    PanelConfig panel;
    std::string error;
    if (!ReadPanelConfig(options.stage.path, &panel, &error))
        return Refuse(error);
    WindowsPanelSources sources;
    ResolvePanel(options.stage.gauges_folder, &sources, &panel);
    DescribePanel(panel, stdout);
    // Problems beyond ProblemCount() are warnings. Any counted problem fails the run; warnings
    // fail only with --strict. For example, one problem and two warnings give ExitFailed either
    // way, and zero problems with two warnings give ExitFailed only under --strict.
    const bool warned = panel.problems.size() > panel.ProblemCount();
    return panel.ProblemCount() || (options.strict && warned) ? ExitFailed : ExitOk;
}
