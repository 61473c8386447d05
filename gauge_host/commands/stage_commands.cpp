#include "gauge_host/commands/stage_commands.h"

#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>

#include "common/exit_status.h"
#include "common/file_bytes.h"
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
#include "gauge_host/scenario/scenario_suite.h"

namespace {

const char* const NeverDrawn = ": the gauge's draw routine never reached the draw service";

// Prints each warning once, however many stages of a run give it.
struct Warnings {
    std::set<std::string> given;
    void Give(const std::string& warning)
    {
        if (given.insert(warning).second)
            Warn(warning);
    }
};

// The stage started, and what was wrong with what it was made of said.
bool Start(Stage* stage, Warnings* warnings, std::string* error)
{
    if (!stage->Start(error))
        return false;
    for (const std::string& problem : stage->problems())
        warnings->Give(problem);
    return true;
}

// Once stopped: what the gauges called that this host does not serve,
// each once however many placements called it.
void GiveWarnings(const Stage& stage, Warnings* warnings)
{
    std::set<std::string> called;
    for (size_t i = 0; i < stage.placements(); ++i)
        called.insert(stage.gauge(i).warnings().begin(), stage.gauge(i).warnings().end());
    for (const std::string& warning : called)
        warnings->Give(warning);
}

// Why a scenario could not run, its lines as a refusal prints them.
SuiteResult NotRun(const SuiteScenario& scenario, const std::string& message)
{
    SuiteResult result;
    result.name = scenario.name;
    result.outcome = SuiteResult::NotRun;
    for (size_t at = 0; at < message.size() || at == 0;)
        result.lines.push_back(PrintableLine("gauge-host: " + std::string(NextLine(message, &at))));
    return result;
}

// The scenario that plays, for a run that ends early.
struct Playing {
    const SuiteScenario* scenario = nullptr;
    EventsCsv* events = nullptr;  // while it runs
    std::string played;           // its events file once played, while its modules unload
    std::string out_dir;
};

// The scenario file read and parsed; nullopt, with why in *refused, when
// it cannot be.
std::optional<Scenario> ReadScenario(const SuiteScenario& file, SuiteResult* refused)
{
    std::vector<uint8_t> text;
    std::string error;
    if (!ReadScenarioFile(file.file, &text, &error)) {
        *refused = NotRun(file, error);
        return std::nullopt;
    }
    Scenario scenario;
    if (!ParseScenario(reinterpret_cast<const char*>(text.data()), text.size(), file.file, &scenario, &error)) {
        *refused = {file.name, SuiteResult::NotRun, 0, 0, 0, {PrintableLine(error)}};
        return std::nullopt;
    }
    return scenario;
}

// One scenario on a stage of its own, so nothing of the one before
// reaches it: the modules loaded afresh, started, played, stopped. Alone
// it prints as it plays; in a suite its result is all it says.
SuiteResult PlayScenario(const SuiteScenario& file, const Scenario& scenario, const PanelConfig& panel, size_t window,
                         const Options& options, bool suite, ScenarioAnimation* animation, Playing* playing,
                         Warnings* warnings)
{
    // Alone, what keeps it from playing is said at once.
    const auto refused = [&](const SuiteResult& result) {
        if (!suite)
            for (const std::string& line : result.lines)
                fprintf(stderr, "%s\n", line.c_str());
        return result;
    };
    std::string error;
    playing->played.clear();
    Stage stage(panel, window, LoadWindowsGaugeModule, options.view);
    if (!stage.Open(&error))
        return refused(NotRun(file, error));
    // Its events on disk as they are sent, from its start on: a run that
    // ends early has them.
    EventsCsv events;
    if (!events.Open(&stage, playing->out_dir, &error))
        return refused(NotRun(file, error));
    playing->events = &events;
    if (!Start(&stage, warnings, &error)) {
        playing->events = nullptr;
        return refused(NotRun(file, error));
    }
    RunOptions run;
    run.update_snapshots = options.update_snapshots;
    run.strict = options.strict;
    run.animation = animation;
    run.events = &events;
    const ScenarioOutcome outcome =
        RunScenario(&stage, scenario, playing->out_dir, suite ? nullptr : stdout, suite ? nullptr : stderr, run);
    stage.Stop();
    GiveWarnings(stage, warnings);
    playing->events = nullptr;
    playing->played = events.path();
    const SuiteResult::Outcome result = outcome.status == ExitOk       ? SuiteResult::Passed
                                        : outcome.status == ExitFailed ? SuiteResult::Failed
                                                                       : SuiteResult::NotRun;
    return {file.name, result, outcome.expectations, outcome.frames, 0, outcome.problems};
}

// The testsuite's name: the module's file, or the panel's and its window
// ("panel.cfg [Window00]"); not the folders, which differ from one
// machine's checkout to the next.
std::string SuiteName(const Options& options, const PanelConfig& panel, size_t window)
{
    const std::string file = Utf8Of(PathFromUtf8(options.stage.path).filename());
    return options.stage.panel ? file + " [" + panel.windows[window].name + "]" : file;
}

bool WriteReport(const std::string& path, const std::string& suite, const std::vector<SuiteResult>& results,
                 std::string* error)
{
    const std::string xml = JUnitReport(suite, results);
    return MakeFolderOf(path, error) && WriteFileBytes(path, xml.data(), xml.size(), error);
}

}  // namespace

int RunCommand(const Options& options)
{
    std::vector<SuiteScenario> scenarios;
    std::string error;
    if (!CollectScenarios(options.scenarios, &scenarios, &error))
        return Refuse(error);
    const bool suite = IsSuite(options.scenarios);
    if (suite && !options.animation.empty())
        return Refuse("--animation writes one scenario's run: give it one SCENARIO, not several or a folder");
    WindowsPanelSources sources;
    PanelConfig panel;
    size_t window;
    if (!ReadStageWindow(options.stage, &sources, &panel, &window, &error))
        return Refuse(error);
    // Every scenario checked before any plays, so a typo costs no run; in
    // a suite, one that cannot be read is reported at its turn.
    std::vector<std::optional<Scenario>> parsed;
    std::vector<SuiteResult> refusals(scenarios.size());
    for (size_t i = 0; i < scenarios.size(); ++i)
        parsed.push_back(ReadScenario(scenarios[i], &refusals[i]));
    if (!suite && !parsed[0]) {
        for (const std::string& line : refusals[0].lines)
            fprintf(stderr, "%s\n", line.c_str());
        return ExitBadInput;
    }
    // The files the run writes are refused now, not at its end.
    OutFolderLock lock;
    if (!lock.Take(options.out_dir, &error))
        return Refuse(error);
    ScenarioAnimation animation(options.fps);
    if (!options.animation.empty() && !animation.Open(options.animation, &error))
        return Refuse(error);
    const std::string suite_name = SuiteName(options, panel, window);
    std::vector<SuiteResult> results;
    Playing playing;
    EarlyEndWriter events([&](const std::string& why) {
        std::string written, words;
        const auto add = [&](bool done, const std::string& what) {
            words += (words.empty() ? "" : done ? ", " : "; ") + (done ? what : written);
        };
        if (playing.events) {
            playing.events->Flush();
            add(true, "events so far in " + playing.events->path());
        } else if (!playing.played.empty()) {
            add(true, "events in " + playing.played);
        }
        if (animation.open())
            add(animation.Finish(&written), "the animation so far in " + options.animation);
        if (!options.junit.empty() && playing.scenario) {
            std::vector<SuiteResult> so_far = results;
            so_far.push_back(NotRun(*playing.scenario, why + ": the run stops"));
            add(WriteReport(options.junit, suite_name, so_far, &written), "the report so far in " + options.junit);
        }
        return words;
    });
    Warnings warnings;
    for (size_t i = 0; i < scenarios.size(); ++i) {
        playing.scenario = &scenarios[i];
        playing.out_dir = suite ? PathIn(options.out_dir, scenarios[i].name) : options.out_dir;
        const auto start = std::chrono::steady_clock::now();
        SuiteResult result = !parsed[i] ? refusals[i]
                                        : PlayScenario(scenarios[i], *parsed[i], panel, window, options, suite,
                                                       animation.open() ? &animation : nullptr, &playing, &warnings);
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (suite) {
            fputs(ResultLines(result).c_str(), stdout);
            fflush(stdout);
        }
        results.push_back(result);
        playing.scenario = nullptr;  // played: an end from here on is not its
    }
    if (suite)
        printf("%s\n", ClosingLine(results).c_str());
    // One that cannot be written keeps none of the others from being.
    bool written = true;
    if (animation.open()) {
        if (animation.Finish(&error))
            printf("wrote %s: %s, %d x %d, %d a second\n", options.animation.c_str(),
                   Counted(animation.frames(), "frame").c_str(), animation.width(), animation.height(), options.fps);
        else {
            Refuse(error);
            written = false;
        }
    }
    if (!options.junit.empty()) {
        if (WriteReport(options.junit, suite_name, results, &error))
            printf("wrote %s: %s\n", options.junit.c_str(), Counted(results.size(), "testcase").c_str());
        else {
            Refuse(error);
            written = false;
        }
    }
    if (!written)
        return ExitBadInput;
    const auto any = [&](SuiteResult::Outcome outcome) {
        return std::any_of(results.begin(), results.end(), [&](const SuiteResult& r) { return r.outcome == outcome; });
    };
    return any(SuiteResult::NotRun) ? ExitBadInput : any(SuiteResult::Failed) ? ExitFailed : ExitOk;
}

int SnapshotCommand(Stage* stage, const Options& options)
{
    std::string error;
    Warnings warnings;
    if (!Start(stage, &warnings, &error))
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
    printf("wrote %s: %d x %d, %s, %s\n", options.png.c_str(), frame.width, frame.height,
           Counted(clicks, "click").c_str(),
           options.view.light == Light::Night ? "night" : "day");
    stage->Stop();
    GiveWarnings(*stage, &warnings);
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
    if (options.strict && stage.placeholders()) {
        for (const std::string& problem : stage.problems())
            SayError(problem);
        SayError(Format("--strict: %d placements of %s are not run", int(stage.placeholders()),
                        stage.window_name().c_str()));
        return ExitFailed;
    }
    return command(&stage, options);
}
