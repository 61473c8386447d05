// scenario_suite.h: the scenarios one run plays -- files, and folders of
// them -- each with the name its outputs go under, and what each run found,
// written as a JUnit XML report for CI systems.
//
// Usage:
//   std::vector<SuiteScenario> scenarios;
//   if (!CollectScenarios({"tests/scenarios", "extra.scenario"}, &scenarios, &error)) return Refuse(error);
//   ... play each into OUT/NAME, filling a SuiteResult ...
//   WriteJUnitReport("report.xml", "dist/ZARO.gau", results, &error);
//
// A folder stands for every *.scenario in it and its sub-folders, in the
// order of their names; NAME is the path under the folder given, without
// ".scenario" ("sub/a"); a file given itself is named by its stem. A path
// named *.scenario is a file, even when it is a folder (refused as read).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct SuiteScenario {
    std::string file;  // as read: the folder given joined with the path under it
    std::string name;  // "sub/a", '/' between folders
};

// False with one line when a folder cannot be read or holds no scenario,
// or two scenarios would have one name (their outputs would mix). A path
// that is not a folder is taken as a scenario file, read when it runs.
bool CollectScenarios(const std::vector<std::string>& given, std::vector<SuiteScenario>* scenarios,
                      std::string* error);

// Whether the scenarios given make a suite: several, or a folder.
bool IsSuite(const std::vector<std::string>& given);

struct SuiteResult {
    enum Outcome { Passed, Failed, NotRun };
    std::string name;
    Outcome outcome = Passed;
    int expectations = 0;
    int64_t frames = 0;
    double seconds = 0;
    std::vector<std::string> lines;  // Failed: each FILE:LINE: ... line; NotRun: why
};

// "PASS sub/a (3 expectations, 49 frames)", "FAIL sub/b" and its lines,
// "ERROR sub/c" and why: one result's lines, each ending in a newline.
std::string ResultLines(const SuiteResult& result);
// "2 passed, 1 failed" and ", 1 could not run" when one could not.
std::string ClosingLine(const std::vector<SuiteResult>& results);

// The JUnit XML report: a testsuite named `suite` (the module or panel
// window), a testcase per result with its time, a <failure> holding every
// failed line, an <error> holding why a scenario could not run.
std::string JUnitReport(const std::string& suite, const std::vector<SuiteResult>& results);
