#include "gauge_host/panel/panel_description.h"

#include "common/text_format.h"

namespace {

// "1 window", "2 windows"
std::string Counted(size_t count, const char* noun)
{
    return Format("%d %s%s", int(count), noun, count == 1 ? "" : "s");
}

std::string Box(const PanelBox& box) { return Format("%d, %d, %d x %d", box.x, box.y, box.width, box.height); }

// The placement's value as the line gives it, spaces made even.
std::string AsWritten(const PanelPlacement& p)
{
    std::string text = p.module + (p.gauge.empty() ? "" : "!" + p.gauge) + Format(", %d, %d", p.x, p.y);
    if (p.width)
        text += Format(", %d", p.width);
    if (p.height)
        text += Format(", %d", p.height);
    return text;
}

void DescribeWindow(const PanelWindow& w, FILE* out)
{
    fprintf(out, "[%s]%s, line %d\n", w.name.c_str(), w.title.empty() ? "" : (" \"" + w.title + "\"").c_str(), w.line);
    if (w.width)
        fprintf(out, "  size %d x %d, drawn at %d x %d pixels\n", w.width, w.height, w.pixel_width, w.pixel_height);
    else
        fprintf(out, "  no size\n");
    if (!w.file.empty())
        fprintf(out, "  background %s: %s\n", w.file.c_str(), w.file_path.empty() ? "not found" : w.file_path.c_str());
    else
        fprintf(out, "  background colour %d, %d, %d\n", w.background.r, w.background.g, w.background.b);
    if (!w.texture.empty())
        fprintf(out, "  texture %s\n", w.texture.c_str());
    for (const PanelSetting& s : w.settings)
        fprintf(out, "  %s=%s (line %d)\n", s.key.c_str(), s.value.c_str(), s.line);
}

void DescribePlacement(const PanelPlacement& p, FILE* out)
{
    fprintf(out, "  %s=%s, line %d\n", p.key.c_str(), AsWritten(p).c_str(), p.line);
    if (!p.resolved) {
        fprintf(out, "    not placed: see the problems below\n");
        return;
    }
    fprintf(out, "    module %s, gauge %s\n", p.module_path.c_str(), p.gauge_name.c_str());
    fprintf(out, "    box %s in window units, %s in pixels\n", Box(p.box).c_str(), Box(p.pixels).c_str());
}

}  // namespace

void DescribePanel(const PanelConfig& panel, FILE* out)
{
    fprintf(out, "%s: %s, %s\n", panel.path.c_str(), Counted(panel.windows.size(), "window").c_str(),
            Counted(panel.placements.size(), "placement").c_str());
    for (size_t i = 0; i < panel.windows.size(); ++i) {
        fprintf(out, "\n");
        DescribeWindow(panel.windows[i], out);
        for (const PanelPlacement& p : panel.placements)
            if (p.window == i)
                DescribePlacement(p, out);
    }
    if (panel.problems.empty()) {
        fprintf(out, "\nno problems\n");
        return;
    }
    fprintf(out, "\n%s:\n", Counted(panel.problems.size(), "problem").c_str());
    for (const PanelProblem& problem : panel.problems)
        fprintf(out, "%s\n", ProblemLine(panel, problem).c_str());
}
