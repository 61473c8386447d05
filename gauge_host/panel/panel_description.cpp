/*
 * Prints a PanelConfig as text for reading. A header gives the counts, then each window is
 * followed by the placements that point at it, then come problems and then warnings. Every line
 * that carries text from the file goes through Line.
 */
#include "gauge_host/panel/panel_description.h"

#include "common/text_format.h"

namespace {

std::string Box(const PanelBox& box) { return Format("%d, %d, %d x %d", box.x, box.y, box.width, box.height); }

// The placement's value as the line gives it, spaces made even.
std::string AsWritten(const PanelPlacement& p)
{
    // Optional fields are printed only as far as the last one needed. W appears when a later field
    // or the unseen mark needs it, e.g. H=30 alone with W unset prints "m!g, 10, 20, 0, 30".
    std::string text = p.module + (p.gauge.empty() ? "" : "!" + p.gauge) + Format(", %d, %d", p.x, p.y);
    if (p.width || p.height || p.unseen || !p.parameters.empty())
        text += Format(", %d", p.width);
    if (p.height || p.unseen || !p.parameters.empty())
        text += Format(", %d", p.height);
    if (!p.parameters.empty())
        text += ", " + p.parameters;
    return text;
}

// What the file holds is printed as a message shows input: no terminal
// escape gets through.
void Line(FILE* out, const std::string& text) { fprintf(out, "%s\n", PrintableLine(text).c_str()); }

void DescribeWindow(const PanelWindow& w, FILE* out)
{
    Line(out, "[" + w.name + "]" + (w.title.empty() ? "" : " \"" + w.title + "\"") + Format(", line %d", w.line));
    // Newer-generation windows are tested first. Their size fields are 0, and they would otherwise
    // print as "no size".
    if (w.newer_generation)
        Line(out, "  size_mm=0,0: a virtual cockpit of the newer panel system, not drawn here");
    else if (w.width && w.height)
        Line(out, Format("  size %d x %d%s, drawn at %d x %d pixels", w.width, w.height,
                         w.height_from_background ? " (its height from the background's proportions)" : "",
                         w.pixel_width, w.pixel_height));
    else
        Line(out, "  no size");
    if (!w.file.empty())
        Line(out, "  background " + w.file + (w.file_key == "file" ? "" : " (" + w.file_key + "=)") + ": " +
                      (w.file_path.empty() ? "not read" : w.file_path));
    else
        Line(out, Format("  background colour %d, %d, %d", w.background.r, w.background.g, w.background.b));
    if (!w.texture.empty())
        Line(out, "  texture " + w.texture);
    for (const PanelSetting& s : w.settings)
        Line(out, "  " + s.key + "=" + s.value + Format(" (line %d", s.line) + (s.note.empty() ? "" : ": " + s.note) +
                      ")");
}

void DescribePlacement(const PanelPlacement& p, FILE* out)
{
    Line(out, "  " + p.key + "=" + AsWritten(p) + Format(", line %d", p.line));
    if (!p.parameters.empty())
        Line(out, "    parameters " + p.parameters);
    // XML gauges and unresolved placements end after one line. Only resolved ones go on to show
    // module, gauge and boxes.
    if (!p.xml_gauge_path.empty()) {
        Line(out, "    XML gauge " + p.xml_gauge_path + ": gauge-host runs no XML gauge, and draws its place marked");
        return;
    }
    if (!p.resolved) {
        Line(out, "    not placed (the window marks its box): see the problems below");
        return;
    }
    Line(out, "    module " + p.module_path + ", gauge " + p.gauge_name);
    // An unseen gauge's line shows only its window-unit box, not its pixel box.
    if (p.unseen)
        Line(out, "    box " + Box(p.box) + ": a size of 0, the gauge runs unseen");
    else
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
        // Placements are scanned once per window, so each appears under the window its index
        // names, in the placements' own order.
        for (const PanelPlacement& p : panel.placements)
            if (p.window == i)
                DescribePlacement(p, out);
    }
    // Warnings are whatever entries remain after the problems ProblemCount counts.
    const size_t problems = panel.ProblemCount(), warnings = panel.problems.size() - problems;
    // "no problems" is printed even when warnings follow under their own heading.
    if (!problems)
        fprintf(out, "\nno problems\n");
    // Two passes over one list print problems first, then warnings. Within each pass entries keep
    // list order, which is line order once SortProblems has run.
    for (const bool warning : {false, true}) {
        if (!(warning ? warnings : problems))
            continue;
        fprintf(out, "\n%s:\n", Counted(warning ? warnings : problems, warning ? "warning" : "problem").c_str());
        for (const PanelProblem& problem : panel.problems)
            if (problem.warning == warning)
                Line(out, ProblemLine(panel, problem));
    }
}
