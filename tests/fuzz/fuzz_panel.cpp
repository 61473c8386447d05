// libFuzzer target: any bytes as a panel configuration give windows,
// placements and problems, each problem on a line of the file, and
// resolving the placements against an empty folder finds none of them.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <algorithm>

#include "gauge_host/panel/panel_reader.h"
#include "gauge_host/panel/panel_resolution.h"

namespace {

class NoFiles : public PanelSources {
public:
    bool ListFolder(const std::string&, std::vector<std::string>* names) override
    {
        names->clear();
        return true;
    }
    bool ReadModule(const std::string&, ModuleRecords*, ModuleFacts*, std::string*) override { abort(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    PanelConfig panel;
    ParsePanelConfig("fuzz.cfg", text, size, &panel);
    NoFiles files;
    ResolvePanel("gauges", &files, &panel);
    // Lines end at LF (CR LF too), or at CR in a file without LF.
    const char end = std::find(text, text + size, '\n') != text + size ? '\n' : '\r';
    const int lines = int(std::count(text, text + size, end)) + 1;
    for (const PanelProblem& problem : panel.problems)
        if (problem.line < 1 || problem.line > lines || problem.message.empty())
            abort();
    for (const PanelPlacement& p : panel.placements)
        if (p.window >= panel.windows.size() || p.resolved)
            abort();
    return 0;
}
