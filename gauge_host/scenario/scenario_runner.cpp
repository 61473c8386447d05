// Plays the rows of scenario_commands.h one after another on the host.
#include "gauge_host/scenario/scenario_runner.h"

#include "common/file_bytes.h"
#include "gauge_host/scenario/output_files.h"
#include "gauge_host/scenario/scenario_commands.h"
#include "gauge_host/scenario/scenario_player.h"

const ScenarioCommand* PressOffFace(const PanelHost& host, const Scenario& scenario)
{
    for (const ScenarioCommand& c : scenario.commands) {
        const ScenarioCommandType& type = TypeOf(c);
        if (!type.pressed_at)
            continue;
        const FacePoint at = *type.pressed_at(c);
        if (at.x < 0 || at.y < 0 || at.x >= host.width() || at.y >= host.height())
            return &c;
    }
    return nullptr;
}

int RunScenario(PanelHost* host, const Scenario& scenario, const std::string& out_dir, FILE* out, FILE* err,
                const RunOptions& options)
{
    // A click or hold off the face would do nothing, and the expectations
    // after it would hold for the wrong reason.
    if (const ScenarioCommand* c = PressOffFace(*host, scenario)) {
        const FacePoint at = *TypeOf(*c).pressed_at(*c);
        fprintf(err, "%s:%d: point (%d, %d) is off the %d x %d face: a %s there would reach nothing\n",
                scenario.file.c_str(), c->line, at.x, at.y, host->width(), host->height(), TypeOf(*c).name);
        return ExitBadInput;
    }
    ScenarioPlayer player(host, scenario, out_dir, out, err, options);
    bool runnable = true;
    for (const ScenarioCommand& c : scenario.commands) {
        runnable = PlayCommand(player, c);
        player.PrintNewEvents();
        if (!runnable)
            break;
    }
    std::string error;
    if (!WriteEventsCsv(*host, out_dir, &error)) {
        fprintf(err, "%s: %s\n", scenario.file.c_str(), error.c_str());
        return ExitBadInput;
    }
    fprintf(out, "%s: %d of %d expectations held; %lld frames, %d key events, %d snapshots; events in %s\n",
            scenario.file.c_str(), player.expectations - player.failures, player.expectations,
            (long long)host->frames(), int(host->key_events().size()), player.snapshots,
            PathIn(out_dir, "events.csv").c_str());
    if (options.update_snapshots)
        fprintf(out, "%s: %d references written\n", scenario.file.c_str(), player.references_written);
    if (!runnable)
        return ExitBadInput;
    return player.failures ? ExitFailed : ExitOk;
}

bool WriteEventsCsv(const PanelHost& host, const std::string& out_dir, std::string* error)
{
    const std::string path = PathIn(out_dir, "events.csv");
    if (!MakeFolder(out_dir, error))
        return false;
    FILE* file = OpenForWriting(path, FileKind::Text, error);
    if (!file)
        return false;
    fputs(KeyEventsCsv(host.key_events()).c_str(), file);
    return FinishWriting(file, path, error);
}
