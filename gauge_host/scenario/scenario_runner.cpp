// Plays the rows of scenario_commands.h one after another on the stage.
#include "gauge_host/scenario/scenario_runner.h"

#include <algorithm>

#include "common/file_bytes.h"
#include "common/text_format.h"
#include "gauge_host/pictures/output_files.h"
#include "gauge_host/scenario/events_csv.h"
#include "gauge_host/scenario/scenario_commands.h"
#include "gauge_host/scenario/scenario_player.h"

namespace {

bool HoldsExpectation(const Scenario& scenario)
{
    return std::any_of(scenario.commands.begin(), scenario.commands.end(),
                       [](const ScenarioCommand& c) { return TypeOf(c).expectation; });
}

// "demo.scenario: 35 of 35 expectations held; 1060 frames, ...": what the
// run checked, and says when it checked nothing.
std::string SummaryLine(const Scenario& scenario, const ScenarioPlayer& player, const Stage& stage,
                        const std::string& events_path)
{
    const std::string checked =
        HoldsExpectation(scenario)
            ? Format("%d of %d expectations held", player.expectations - player.failures, player.expectations)
            : "holds no expectation, nothing was checked";
    return scenario.file + ": " + checked + "; " + Counted(stage.frames(), "frame") + ", " +
           Counted(stage.key_events_sent(), "key event") + ", " + Counted(player.snapshots, "snapshot") +
           "; events in " + events_path;
}

}  // namespace

const ScenarioCommand* PressReachingNothing(const Stage& stage, const Scenario& scenario, std::string* where)
{
    for (const ScenarioCommand& c : scenario.commands) {
        const ScenarioCommandType& type = TypeOf(c);
        if (!type.pressed_at)
            continue;
        const FacePoint at = *type.pressed_at(c);
        if (!(*where = stage.Off(at.x, at.y)).empty())
            return &c;
    }
    return nullptr;
}

ScenarioOutcome RunScenario(Stage* stage, const Scenario& scenario, const std::string& out_dir, FILE* out, FILE* err,
                            const RunOptions& options)
{
    ScenarioPlayer player(stage, scenario, out_dir, out, err, options);
    const auto outcome = [&](int status) {
        return ScenarioOutcome{status, player.expectations, stage->frames(), player.problems};
    };
    player.WatchEvents();
    // A click or hold that reaches no gauge would do nothing, and the
    // expectations after it would hold for the wrong reason.
    std::string where;
    if (const ScenarioCommand* c = PressReachingNothing(*stage, scenario, &where)) {
        const FacePoint at = *TypeOf(*c).pressed_at(*c);
        player.Refuse(*c, Format("point (%d, %d) is %s: a %s there would reach nothing", at.x, at.y, where.c_str(),
                                 TypeOf(*c).name));
        return outcome(ExitBadInput);
    }
    // Which gauge each expectation reads, and where each file goes, is
    // known before anything runs.
    for (const ScenarioCommand& c : scenario.commands) {
        size_t placement;
        if ((TypeOf(c).reads_gauge && !PlacementMeant(player, c, &placement)) || !WritesInside(player, c))
            return outcome(ExitBadInput);
    }
    bool runnable = true;
    for (const ScenarioCommand& c : scenario.commands) {
        runnable = PlayCommand(player, c);
        options.events->Flush();  // the events a click sent too
        if (!runnable)
            break;
    }
    std::string error;
    if (!options.events->Close(&error)) {
        player.PrintError(scenario.file + ": " + error);
        return outcome(ExitBadInput);
    }
    // A command that cannot run said why in its one line; the counts of a
    // run cut short would only mislead.
    if (!runnable)
        return outcome(ExitBadInput);
    player.Print(SummaryLine(scenario, player, *stage, options.events->path()));
    if (options.update_snapshots)
        player.Print(scenario.file + ": " + Counted(player.references_written, "reference") + " written");
    if (options.strict && !HoldsExpectation(scenario)) {
        player.PrintError(scenario.file + ": holds no expectation, and --strict asks for at least one");
        return outcome(ExitFailed);
    }
    return outcome(player.failures ? ExitFailed : ExitOk);
}
