#include "gauge_host/panel/panel_description.h"

#include "common/text_format.h"

namespace {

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

// What the file holds is printed as a message shows input: no terminal
// escape gets through.
void Line(FILE* out, const std::string& text) { fprintf(out, "%s\n", PrintableLine(text).c_str()); }

void DescribeWindow(const PanelWindow& w, FILE* out)
{
    Line(out, "[" + w.name + "]" + (w.title.empty() ? "" : " \"" + w.title + "\"") + Format(", line %d", w.line));
    Line(out, w.width ? Format("  size %d x %d, drawn at %d x %d pixels", w.width, w.height, w.pixel_width,
                               w.pixel_height)
                      : "  no size");
    if (!w.file.empty())
        Line(out, "  background " + w.file + ": " + (w.file_path.empty() ? "not found" : w.file_path));
    else
        Line(out, Format("  background colour %d, %d, %d", w.background.r, w.background.g, w.background.b));
    if (!w.texture.empty())
        Line(out, "  texture " + w.texture);
    for (const PanelSetting& s : w.settings)
        Line(out, "  " + s.key + "=" + s.value + Format(" (line %d)", s.line));
}

void DescribePlacement(const PanelPlacement& p, FILE* out)
{
    Line(out, "  " + p.key + "=" + AsWritten(p) + Format(", line %d", p.line));
    if (!p.resolved) {
        Line(out, "    not placed: see the problems below");
        return;
    }
    Line(out, "    module " + p.module_path + ", gauge " + p.gauge_name);
    Line(out, "    box " + Box(p.box) + " in window units, " + Box(p.pixels) + " in pixels");
}

}  // namespace

void DescribePanel(const PanelConfig& panel, FILE* out)
{
    Line(out, panel.path + ": " + Counted(panel.windows.size(), "window") + ", " +
                  Counted(panel.placements.size(), "placement"));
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
        Line(out, ProblemLine(panel, problem));
}
