#include "gauge_host/commands/describe_command.h"

#include <stdio.h>

#include "common/exit_status.h"
#include "common/messages.h"
#include "gauge_host/commands/gauge_description.h"
#include "gauge_host/draw/area_overlay.h"
#include "gauge_host/host/panel_host.h"
#include "gauge_host/loader/module_loader.h"
#include "gauge_host/loader/module_resources.h"
#include "gauge_host/loader/windows_panel.h"
#include "gauge_host/panel/panel_description.h"
#include "gauge_host/panel/panel_reader.h"
#include "gauge_host/pictures/output_files.h"

namespace {

int Describe(const LoadedModule& module, const Options& options)
{
    ModuleFacts facts;
    facts.path = options.module;
    facts.bitmaps = ReadBitmapFacts(module.library, module.records);
    facts.resources = ListResources(module.library);
    ReadVersionFacts(options.module.c_str(), &facts);
    DescribeModule(module.records, facts, stdout);
    // The bitmaps as run installs them: a module run refuses for one is
    // refused here too, after the tree that shows it.
    const GaugeRecords& gauge = module.Selected();
    for (const ElementRecord& element : gauge.elements) {
        const int32_t number = element.header.bitmap;
        if (number != BITMAP_NONE && element.header.kind != ELEMENT_TYPE_STRING && !facts.bitmaps[number].error.empty())
            return Refuse(options.module + ": gauge \"" + gauge.name + "\": bitmap " + std::to_string(number) + ": " +
                          facts.bitmaps[number].error);
    }
    if (options.areas.empty())
        return ExitOk;

    PanelHost host(module.Selected(), LoadBitmapResource, View{});
    std::string error;
    if (!host.Preview(module.library, &error))
        return Refuse(options.module + ": " + error);
    Frame frame = host.frame();
    DrawMouseAreas(&frame, module.Selected().mouse_areas, 1.0);
    if (!WriteFramePng(frame, options.areas, &error))
        return Refuse(error);
    for (const std::string& warning : host.warnings())
        Warn(warning);
    printf("wrote %s: the mouse areas of gauge \"%s\", tinted as in the table\n", options.areas.c_str(),
           module.Selected().name.c_str());
    return ExitOk;
}

}  // namespace

int DescribeModuleCommand(const Options& options)
{
    LoadedModule module;
    std::string error;
    if (!ReadGaugeModule(options.module.c_str(), options.gauge.empty() ? nullptr : options.gauge.c_str(), &module,
                         &error))
        return Refuse(error);
    const int status = Describe(module, options);
    UnloadGaugeModule(&module);
    return status;
}

int DescribePanelCommand(const Options& options)
{
    PanelConfig panel;
    std::string error;
    if (!ReadPanelConfig(options.module, &panel, &error))
        return Refuse(error);
    WindowsPanelSources sources;
    ResolvePanel(options.gauges, &sources, &panel);
    DescribePanel(panel, stdout);
    return panel.problems.empty() ? ExitOk : ExitFailed;
}
