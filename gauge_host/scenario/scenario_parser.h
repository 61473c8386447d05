// scenario_parser.h: reads a gauge-host scenario, one command a line.
//
// The commands are the rows of scenario_commands.h (`gauge-host run --help`
// lists them).
//
// '#' starts a comment outside quotes. Numbers are read as
// common/numbers.h reads them: decimal or 0x hex, with an optional sign;
// event values may be given as their 32-bit pattern (0xFFFFC180 is
// -16000). Points are in unscaled face pixels. Texts are in double quotes,
// with \" and \\ for a quote and a backslash.
//
// Usage:
//   Scenario scenario;
//   if (!ParseScenario(text, size, "demo.scenario", &scenario, &error))
//       ... error is "demo.scenario:LINE: what is wrong"
//
// The whole text is checked before anything runs, so a typo on the last
// line costs no run.
#pragma once

#include <stddef.h>

#include <string>

#include "gauge_host/scenario/scenario.h"

bool ParseScenario(const char* text, size_t size, const std::string& file, Scenario* scenario, std::string* error);
