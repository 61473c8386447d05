#include "gauge_host/panel/panel_choice.h"

#include "gauge_host/panel/panel_reader.h"

bool ReadPanelWindow(const std::string& path, const std::string& window_choice, const std::string& gauges_folder,
                     PanelSources* sources, PanelConfig* panel, size_t* window, std::string* error)
{
    if (!ReadPanelConfig(path, panel, error))
        return false;
    ResolvePanel(gauges_folder, sources, panel);
    return ChoosePanelWindow(*panel, window_choice, window, error);
}
