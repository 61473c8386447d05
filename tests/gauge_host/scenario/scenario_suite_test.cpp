// The scenarios a run is given, found and named; each one's lines, the
// closing line and the JUnit report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "gauge_host/scenario/scenario_suite.h"
#include "tests/common/temp_folder.h"

namespace {

// Creates any parent folders, then a scenario file holding the 6 bytes "frame\n".
void Touch(const TempFolder& temp, const std::string& name)
{
    std::string error;
    ASSERT_TRUE(MakeFolderOf(temp.PathOf(name), &error)) << error;
    ASSERT_TRUE(WriteFileBytes(temp.PathOf(name), "frame\n", 6, &error)) << error;
}

std::vector<std::string> Names(const std::vector<SuiteScenario>& scenarios)
{
    std::vector<std::string> names;
    for (const SuiteScenario& s : scenarios)
        names.push_back(s.name);
    return names;
}

// Only names ending exactly in .scenario are collected: .txt, .png and .scenario.bak are skipped.
// Each is named by its path under the given folder without the extension, and the results are
// sorted by that name.
TEST(ScenarioSuite, AFolderIsEveryScenarioUnderItByName)
{
    TempFolder temp;
    for (const char* name : {"b.scenario", "a.scenario", "sub/c.scenario", "sub/deeper/a.scenario", "notes.txt",
                             "references/zero.png", "a.scenario.bak"})
        Touch(temp, name);
    std::vector<SuiteScenario> scenarios;
    std::string error;
    ASSERT_TRUE(CollectScenarios({temp.path()}, &scenarios, &error)) << error;
    EXPECT_EQ(Names(scenarios), (std::vector<std::string>{"a", "b", "sub/c", "sub/deeper/a"}));
    EXPECT_EQ(scenarios[3].file, temp.path() + "/sub/deeper/a.scenario");
    EXPECT_TRUE(IsSuite({temp.path()})) << "a folder is a suite even of one";

    // Files given are named by their stem, in the order given, after or before a folder.
    ASSERT_TRUE(CollectScenarios({temp.PathOf("sub/c.scenario"), temp.PathOf("sub/deeper")}, &scenarios, &error));
    EXPECT_EQ(Names(scenarios), (std::vector<std::string>{"c", "a"}));
    // One file is a single scenario, while two files or any folder make a suite.
    EXPECT_FALSE(IsSuite({temp.PathOf("a.scenario")}));
    EXPECT_TRUE(IsSuite({temp.PathOf("a.scenario"), temp.PathOf("b.scenario")}));
    Touch(temp, "odd.scenario/e.scenario");
    // A folder whose name ends in .scenario is taken as a file by that name.
    EXPECT_FALSE(IsSuite({temp.PathOf("odd.scenario")})) << "a file by its name, refused as it is read";
}

// Each case fails collection with exactly one message line.
TEST(ScenarioSuite, RefusedWithOneLine)
{
    TempFolder temp;
    Touch(temp, "a.scenario");
    Touch(temp, "sub/a.scenario");
    Touch(temp, "empty/notes.txt");
    Touch(temp, "other/A.scenario");
    const struct {
        std::vector<std::string> given;
        std::string error;
    } cases[] = {
        {{temp.PathOf("empty")}, temp.PathOf("empty") + ": no *.scenario file in the folder or its sub-folders"},
        {{temp.PathOf("a.scenario"), temp.PathOf("sub/a.scenario")},
         temp.PathOf("a.scenario") + " and " + temp.PathOf("sub/a.scenario") +
             " are both named a: their outputs would share one folder"},
        {{temp.PathOf("a.scenario"), temp.PathOf("other/A.scenario")},
         temp.PathOf("a.scenario") + " and " + temp.PathOf("other/A.scenario") +
             " are both named A: their outputs would share one folder"},
        {{temp.PathOf("a.scenario"), temp.PathOf("a.scenario")},
         temp.PathOf("a.scenario") + " and " + temp.PathOf("a.scenario") +
             " are both named a: their outputs would share one folder"},
    };
    for (const auto& c : cases) {
        std::vector<SuiteScenario> scenarios;
        std::string error;
        EXPECT_FALSE(CollectScenarios(c.given, &scenarios, &error));
        EXPECT_EQ(error, c.error);
    }
    // A file that is not there is read, and refused, when it plays.
    std::vector<SuiteScenario> scenarios;
    std::string error;
    // Whether a file exists is not checked while collecting.
    EXPECT_TRUE(CollectScenarios({temp.PathOf("absent.scenario")}, &scenarios, &error)) << error;
}

// The fields are name, status, expectations, frames, seconds and message lines. The seconds sum to
// 0.875, the total the JUnit report shows.
const std::vector<SuiteResult> Results = {
    {"a", SuiteResult::Passed, 1, 49, 0.25, {}},
    {"sub/b", SuiteResult::Failed, 4, 1, 0.5,
     {"b.scenario:4: expected knob 5, got 0", "b.scenario:5: expected right readout \" 18\", got \"  0\""}},
    {"c & <d>", SuiteResult::NotRun, 0, 0, 0.125, {"c.scenario:2: unknown command 'fly\\x1Bc'"}},
    {"e", SuiteResult::Passed, 0, 1, 0, {}},
};

TEST(ScenarioSuite, ALineEachAndTheClosingLine)
{
    // "expectation" and "frame" become singular for a count of 1, and stay plural for 0.
    EXPECT_EQ(ResultLines(Results[0]), "PASS a (1 expectation, 49 frames)\n");
    EXPECT_EQ(ResultLines(Results[1]), "FAIL sub/b\n" + Results[1].lines[0] + "\n" + Results[1].lines[1] + "\n");
    EXPECT_EQ(ResultLines(Results[2]), "ERROR c & <d>\n" + Results[2].lines[0] + "\n");
    EXPECT_EQ(ResultLines(Results[3]), "PASS e (0 expectations, 1 frame)\n");
    // A NotRun result is counted as "could not run", and that part is left out when the count is
    // zero.
    EXPECT_EQ(ClosingLine(Results), "2 passed, 1 failed, 1 could not run");
    EXPECT_EQ(ClosingLine({Results[0], Results[1]}), "1 passed, 1 failed") << "none that could not run: not said";
}

TEST(ScenarioSuite, JUnitReportEscapesAndCounts)
{
    // A Failed result counts as a failure and a NotRun result as an error. The message attribute
    // is the first line, and the body holds all lines joined by newlines.
    const std::string xml = JUnitReport("dist/ZARO.gau", Results);
    const std::string counts = "tests=\"4\" failures=\"1\" errors=\"1\" time=\"0.875\"";
    EXPECT_NE(xml.find("<testsuites " + counts + ">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<testsuite name=\"dist/ZARO.gau\" " + counts), std::string::npos) << xml;
    EXPECT_NE(xml.find("<testcase name=\"a\" classname=\"dist/ZARO.gau\" time=\"0.250\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<failure message=\"b.scenario:4: expected knob 5, got 0\">b.scenario:4: expected knob 5, got "
                       "0\nb.scenario:5: expected right readout &quot; 18&quot;, got &quot;  0&quot;</failure>"),
              std::string::npos)
        << xml;
    // &, <, >, double quotes and apostrophes are escaped as XML entities, in names and in messages
    // alike.
    EXPECT_NE(xml.find("<testcase name=\"c &amp; &lt;d&gt;\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<error message=\"c.scenario:2: unknown command &apos;fly\\x1Bc&apos;\">"), std::string::npos)
        << xml;
    // A control character in a name is spelled as \x01 text, not written as the raw byte.
    const std::string control = JUnitReport("s", {{"x\x01y", SuiteResult::Passed, 0, 0, 0, {}}});
    EXPECT_NE(control.find("name=\"x\\x01y\""), std::string::npos) << "XML 1.0 holds no control character";
}

}  // namespace
