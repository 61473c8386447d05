#include "gauge_host/commands/stage_commands.h"

#include <stdio.h>

#include <algorithm>
#include <set>

#include "common/exit_status.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/text_format.h"
#include "gauge_host/commands/out_folder_lock.h"
#include "gauge_host/loader/early_end.h"
#include "gauge_host/loader/windows_panel.h"
#include "gauge_host/panel/panel_choice.h"
#include "gauge_host/pictures/output_files.h"
#include "gauge_host/pictures/scenario_animation.h"
#include "gauge_host/scenario/events_csv.h"
#include "gauge_host/scenario/scenario_arguments.h"
#include "gauge_host/scenario/scenario_commands.h"
#include "gauge_host/scenario/scenario_parser.h"
#include "gauge_host/scenario/scenario_player.h"
#include "gauge_host/scenario/scenario_runner.h"

namespace {

const char* const NeverDrawn = ": the gauge's draw routine never reached the draw service";

// The stage started, and what was wrong with what it was made of said.
bool Start(Stage* stage, std::string* error)
{
    if (!stage->Start(error))
        return false;
    for (const std::string& problem : stage->problems())
        Warn(problem);
    return true;
}

// Once stopped: what the gauges called that this host does not serve,
// each once however many placements called it.
void PrintWarnings(const Stage& stage)
{
    std::set<std::string> warnings;
    for (size_t i = 0; i < stage.placements(); ++i)
        warnings.insert(stage.gauge(i).warnings().begin(), stage.gauge(i).warnings().end());
    for (const std::string& warning : warnings)
        Warn(warning);
}

}  // namespace

int RunCommand(Stage* stage, const Options& options)
{
    std::vector<uint8_t> text;
    std::string error;
    if (!ReadScenarioFile(options.scenario, &text, &error))
        return Refuse(error);
    Scenario scenario;
    if (!ParseScenario(reinterpret_cast<const char*>(text.data()), text.size(), options.scenario, &scenario, &error)) {
        fprintf(stderr, "%s\n", PrintableLine(error).c_str());
        return ExitBadInput;
    }
    // The files the run writes are refused now, not at its end.
    OutFolderLock lock;
    if (!lock.Take(options.out_dir, &error))
        return Refuse(error);
    ScenarioAnimation animation(options.fps);
    if (!options.animation.empty() && !animation.Open(options.animation, &error))
        return Refuse(error);
    EventsCsv events;
    if (!events.Open(stage, options.out_dir, &error))
        return Refuse(error);
    EarlyEndWriter events_so_far([&] {
        std::string written;
        events.Flush();
        std::string words = "events so far in " + events.path();
        if (animation.open())
            words += animation.Finish(&written) ? ", the animation so far in " + options.animation : "; " + written;
        return words;
    });
    if (!Start(stage, &error))
        return Refuse(error);
    RunOptions run;
    run.update_snapshots = options.update_snapshots;
    run.strict = options.strict;
    run.animation = animation.open() ? &animation : nullptr;
    run.events = &events;
    const int status = RunScenario(stage, scenario, options.out_dir, stdout, stderr, run);
    stage->Stop();
    PrintWarnings(*stage);
    if (run.animation) {
        if (!animation.Finish(&error))
            return Refuse(options.animation + ": " + error);
        printf("wrote %s: %d frames, %d x %d, %d a second\n", options.animation.c_str(), animation.frames(),
               animation.width(), animation.height(), options.fps);
    }
    return status;
}

int SnapshotCommand(Stage* stage, const Options& options)
{
    std::string error;
    if (!Start(stage, &error))
        return Refuse(error);
    const Scenario steps = SnapshotScenario(options);
    std::string where;
    if (const ScenarioCommand* off = PressReachingNothing(*stage, steps, &where))
        return Refuse("--click " + PointText(*TypeOf(*off).pressed_at(*off)) + ": " + where +
                      ", a click there would reach nothing");
    ScenarioPlayer player(stage, steps, "", stdout, stderr, RunOptions{});
    for (const ScenarioCommand& step : steps.commands)
        if (!PlayCommand(player, step))
            return ExitBadInput;
    if (!stage->has_frame())
        return Refuse(options.stage.path + NeverDrawn);
    const Frame& frame = stage->frame();
    if (!WriteFramePng(frame, options.png, &error))
        return Refuse(error);
    const auto clicks = std::count_if(steps.commands.begin(), steps.commands.end(),
                                      [](const ScenarioCommand& c) { return c.Is<ScenarioCommand::Click>(); });
    printf("wrote %s: %d x %d, %d clicks, %s\n", options.png.c_str(), frame.width, frame.height, int(clicks),
           options.view.light == Light::Night ? "night" : "day");
    stage->Stop();
    PrintWarnings(*stage);
    return ExitOk;
}

int OnStage(const Options& options, StageCommand command)
{
    WindowsPanelSources sources;
    PanelConfig panel;
    size_t window;
    std::string error;
    if (!ReadStageWindow(options.stage, &sources, &panel, &window, &error))
        return Refuse(error);
    Stage stage(panel, window, LoadWindowsGaugeModule, options.view);
    if (!stage.Open(&error))
        return Refuse(error);
    return command(&stage, options);
}
