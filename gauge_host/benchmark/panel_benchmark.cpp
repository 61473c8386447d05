// panel_benchmark: what a frame of a panel window costs natively with 1
// and with 4 placements of TIY at one size (200 wide, on a 1024 x 768
// window): a click that moves the setting, every placement's routines,
// and the window composed, the knob sweeping its angles and the readouts
// changing as a scenario's clicks leave them. Twice: once every angle has
// been drawn (a long session), and with the knob at angles not yet drawn
// (a fresh session's first sweep, where turning the knob's picture is
// most of the work). Then the ratios of 4 to 1: the placements share their
// drawing, so the knob is turned once for all of them.
//
//   build/gauge_host/panel_benchmark [--benchmark_repetitions=5 ...]
#include <stdio.h>
#include <stdlib.h>

#include <deque>
#include <map>
#include <memory>

#include "common/text_format.h"
#include "gauge_host/benchmark/fastest_reporter.h"
#include "gauge_host/placed_gauge/gauge_readings.h"
#include "gauge_host/native/native_module.h"
#include "gauge_host/stage/stage.h"

namespace {

constexpr int Repetitions = 7;
constexpr int GaugeWidth = 200, GaugeGap = 250;  // window pixels
constexpr double KnobEnd = 100;  // degrees: the knob at the setting's end

[[noreturn]] void Fail(const std::string& error)
{
    fprintf(stderr, "panel_benchmark: %s\n", error.c_str());
    exit(1);
}

// Window00 with `count` placements of TIY side by side, resolved.
PanelConfig PanelOf(int count)
{
    PanelConfig panel;
    panel.path = "panel.cfg";
    PanelWindow window;
    window.name = "Window00";
    window.width = window.pixel_width = 1024;
    window.height = window.pixel_height = 768;
    panel.windows.push_back(window);
    for (int i = 0; i < count; ++i) {
        PanelPlacement p;
        p.key = Format("gauge%02d", i);
        p.line = i + 1;
        p.module = "ZARO";
        p.gauge = p.gauge_name = "TIY";
        p.resolved = true;
        p.module_path = "ZARO.gau";
        p.box = p.pixels = {20 + GaugeGap * i, 20, GaugeWidth, GaugeWidth};
        panel.placements.push_back(p);
    }
    return panel;
}

std::unique_ptr<Stage> OpenSession(int count)
{
    static std::deque<PanelConfig> panels;  // outliving their sessions, where they stay
    panels.push_back(PanelOf(count));
    auto session = std::make_unique<Stage>(panels.back(), 0, NativeModuleLoader(ARTWORK_DIR), View{});
    std::string error;
    if (!session->Open(&error) || !session->Start(&error))
        Fail(error);
    session->RunFrame();
    session->frame();
    return session;
}

// The setting swept between 0 and its end by clicks on the first
// placement's halves, turning back where the knob shows an end.
class Sweep {
public:
    // One click and the frame it makes; true when the sweep turned back first.
    bool Step(Stage* session)
    {
        const double degrees = FindKnob(session->gauge(0))->degrees;
        const bool turning = up_ ? degrees >= KnobEnd : degrees <= 0;
        up_ ^= turning;
        session->Press(20 + (up_ ? GaugeWidth * 3 / 4 : GaugeWidth / 4), 20 + GaugeWidth / 2, MouseButton::Left);
        session->Release();
        session->RunFrame();
        benchmark::DoNotOptimize(session->frame().rgb.data());
        return turning;
    }

private:
    bool up_ = true;
};

template <bool FreshAngles>
void Frames(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::unique_ptr<Stage> session = OpenSession(count);
    Sweep sweep;
    for (int turns = 0; !FreshAngles && turns < 2;)
        turns += sweep.Step(session.get());  // every angle drawn once
    for (auto _ : state) {
        if (sweep.Step(session.get()) && FreshAngles) {
            state.PauseTiming();
            session = OpenSession(count);  // the way back, at angles not drawn yet
            state.ResumeTiming();
        }
    }
}

#define PANEL_BENCHMARK(name, fresh)                                                                             \
    BENCHMARK_TEMPLATE(Frames, fresh)->Name(name)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)               \
        ->Repetitions(Repetitions)->ComputeStatistics("min", Fastest)
PANEL_BENCHMARK("PanelFrame", false);
PANEL_BENCHMARK("PanelFrameNewAngles", true);

void PrintRatio(const FastestTimes& fastest, const std::string& name, const char* what)
{
    auto one = fastest.find(name + "/1"), four = fastest.find(name + "/4");
    if (one != fastest.end() && four != fastest.end())
        printf("a panel frame, %s: 1 placement %.1f us, 4 placements of the same size %.1f us: %.2f x\n", what,
               one->second, four->second, four->second / one->second);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [](const FastestTimes& fastest) {
        PrintRatio(fastest, "PanelFrame", "every angle drawn before");
        PrintRatio(fastest, "PanelFrameNewAngles", "the knob at angles not yet drawn");
    });
}
