/*
 * Turns a command's choice into a panel and a window index. For a panel configuration, the file is
 * parsed, its placements resolved and a window picked. For a module's gauge, a one-window panel is
 * built holding a single placement.
 */
#include "gauge_host/panel/panel_choice.h"

#include "gauge_host/draw/compositor.h"
#include "gauge_host/panel/panel_reader.h"

bool ReadPanelWindow(const std::string& path, const std::string& window_choice, const std::string& gauges_folder,
                     PanelSources* sources, PanelConfig* panel, size_t* window, std::string* error)
{
    if (!ReadPanelConfig(path, panel, error))
        return false;
    // Resolution cannot fail here; its trouble stays in panel->problems. Only an unreadable file
    // or an unmatched window makes this return false.
    ResolvePanel(gauges_folder, sources, panel);
    return ChoosePanelWindow(*panel, window_choice, window, error);
}

PanelConfig GaugeAloneWindow(const std::string& module_path, const std::string& gauge)
{
    PanelConfig panel;
    PanelWindow window;
    window.background = PanelColour;
    panel.windows.push_back(window);
    PanelPlacement placement;
    placement.module = placement.module_path = module_path;
    placement.gauge = placement.gauge_name = gauge;
    // Marked resolved with the module named as given, so no search for the module file happens.
    // The box stays all zeros.
    placement.resolved = true;
    panel.placements.push_back(placement);
    return panel;
}

bool ReadStageWindow(const StageChoice& choice, PanelSources* sources, PanelConfig* panel, size_t* window,
                     std::string* error)
{
    if (choice.panel)
        return ReadPanelWindow(choice.path, choice.window, choice.gauges_folder, sources, panel, window, error);
    *panel = GaugeAloneWindow(choice.path, choice.gauge);
    *window = 0;
    return true;
}
