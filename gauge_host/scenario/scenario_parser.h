// scenario_parser.h: reads a gauge-host scenario, one command a line.
//
// The commands are the rows of scenario_commands.h (`gauge-host run --help`
// lists them).
//
// Lines end in LF, CR LF or CR; a UTF-8 byte order mark at the start is
// skipped. '#' starts a comment outside quotes. Numbers are read as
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

#include <stdint.h>

#include <string>
#include <vector>

#include "gauge_host/scenario/scenario.h"

// A scenario file is read whole, and at most this large: a scenario past it
// is refused before anything is read into memory beyond it.
constexpr size_t MaxScenarioBytes = size_t(10) << 20;

bool ParseScenario(const char* text, size_t size, const std::string& file, Scenario* scenario, std::string* error);

// The scenario file's text; false with "PATH: cannot read the scenario:
// WHY" (WHY as common/file_bytes says it: "larger than 10 MiB", ...).
bool ReadScenarioFile(const std::string& path, std::vector<uint8_t>* text, std::string* error);
