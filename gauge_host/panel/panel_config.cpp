/*
 * Gives PanelConfig its small behaviours: ordering and counting problems, formatting one as
 * PATH:LINE: message, and picking a window from a user's choice. Window choice reads placements'
 * window indexes, so it expects every placement to point into windows.
 */
#include "gauge_host/panel/panel_config.h"

#include <algorithm>

#include "common/text_format.h"
#include "gauge_host/panel/panel_text.h"

void PanelConfig::SortProblems()
{
    // A stable sort keeps problems of one line in the order they were reported. The reader adds
    // some while reading lines and others later in Finish, and the sort merges both into line
    // order.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const PanelProblem& a, const PanelProblem& b) { return a.line < b.line; });
}

size_t PanelConfig::ProblemCount() const
{
    // Warnings are left out of the count: two problems and three warnings give 2.
    return size_t(std::count_if(problems.begin(), problems.end(), [](const PanelProblem& p) { return !p.warning; }));
}

std::string ProblemLine(const PanelConfig& panel, const PanelProblem& problem)
{
    return ProblemLine(panel.path, problem);
}

std::string ProblemLine(const std::string& panel_path, const PanelProblem& problem)
{
    return Format("%s:%d: %s", panel_path.c_str(), problem.line, problem.message.c_str());
}

bool ChoosePanelWindow(const PanelConfig& panel, const std::string& choice, size_t* window, std::string* error)
{
    const auto& windows = panel.windows;
    auto chosen = windows.end();
    // With no choice, takes the first window in section order that some placement points at. The
    // address comparison needs each p.window to be a valid index.
    if (choice.empty()) {
        chosen = std::find_if(windows.begin(), windows.end(), [&](const PanelWindow& w) {
            return std::any_of(panel.placements.begin(), panel.placements.end(),
                               [&](const PanelPlacement& p) { return &windows[p.window] == &w; });
        });
        if (chosen == windows.end()) {
            *error = panel.path + ": no window places a gauge";
            return false;
        }
    } else {
        int number = 0;
        // A number only matches [WindowNN] sections. So "1" finds Window01 but never VCockpit01,
        // which is reached by its name.
        const bool numbered = ReadNameNumber(choice, &number);
        std::vector<size_t> matches;
        std::string candidates;
        for (size_t i = 0; i < windows.size(); ++i) {
            const PanelWindow& w = windows[i];
            const bool by_name = SameIgnoringCase(choice, w.name), by_title = SameIgnoringCase(choice, w.title);
            const bool by_number = numbered && w.kind == PanelWindow::Window && number == w.number;
            if (!by_name && !by_title && !by_number)
                continue;
            matches.push_back(i);
            // Each match records how it matched, e.g. Window01 "Radio" (its title), so the
            // ambiguity message can list them.
            candidates += (candidates.empty() ? "" : ", ") + w.name + (w.title.empty() ? "" : " \"" + w.title + "\"") +
                          (by_name ? " (its section)" : by_title ? " (its title)" : " (its number)");
        }
        // A title may be another window's section name or number: which is
        // meant is the user's to say, not a guess.
        if (matches.size() > 1) {
            *error = Format("%s: --window %s names more than one window: %s; name one by what is its alone",
                            panel.path.c_str(), choice.c_str(), candidates.c_str());
            return false;
        }
        if (matches.empty()) {
            std::string names;
            for (const PanelWindow& w : windows)
                names += (names.empty() ? "" : ", ") + w.name + (w.title.empty() ? "" : " \"" + w.title + "\"");
            *error = Format("%s: no window %s (it has %s)", panel.path.c_str(), choice.c_str(),
                            names.empty() ? "none" : names.c_str());
            return false;
        }
        // Exactly one window matched here.
        chosen = windows.begin() + ptrdiff_t(matches[0]);
    }
    *window = size_t(chosen - windows.begin());
    return true;
}
