// A scenario's text parsed and played on a stage, as `run` plays it: its
// exit status and what it printed on each stream.
#pragma once

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "gauge_host/scenario/events_csv.h"
#include "gauge_host/scenario/scenario_parser.h"
#include "gauge_host/scenario/scenario_runner.h"

// status stays -1 unless Played stores what RunScenario returned; out and err hold the bytes
// written to each stream.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// Parses, then plays with both streams caught in memory and the events log opened in out_dir
// before the run; a failed parse or open fails the case without stopping the play.
inline RunResult Played(Stage* stage, const std::string& text, const std::string& file,
                        const std::string& out_dir, const RunOptions& options = {})
{
    RunResult result;
    Scenario scenario;
    std::string error;
    EXPECT_TRUE(ParseScenario(text.data(), text.size(), file, &scenario, &error)) << error;
    char *out_text = nullptr, *err_text = nullptr;
    size_t out_size = 0, err_size = 0;
    FILE* out = open_memstream(&out_text, &out_size);
    FILE* err = open_memstream(&err_text, &err_size);
    EventsCsv events;
    EXPECT_TRUE(events.Open(stage, out_dir, &error)) << error;
    RunOptions with_events = options;
    with_events.events = &events;
    result.status = RunScenario(stage, scenario, out_dir, out, err, with_events).status;
    // Closed first: open_memstream sets the text pointer and size only on flush or close.
    fclose(out);
    fclose(err);
    result.out.assign(out_text, out_size);
    result.err.assign(err_text, err_size);
    free(out_text);
    free(err_text);
    return result;
}
