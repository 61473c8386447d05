/*
 * Gathers the scenario files a run plays from the paths it is given, and rejects two scenarios
 * whose outputs would share a folder. It then renders each run's result as text lines, a closing
 * count, or a JUnit XML report. CollectScenarios expands each folder through ScenariosIn, which
 * sorts that folder's finds by name and appends them, so folders keep the order they were given
 * in. The XML is built by hand, with every piece of text passed through Xml, and NotRun results
 * are reported as errors.
 */
#include "gauge_host/scenario/scenario_suite.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "common/paths.h"
#include "common/set_error.h"
#include "common/text_format.h"
#include "gauge_host/panel/panel_text.h"

namespace {

namespace fs = std::filesystem;

const char* const Extension = ".scenario";

// A folder of scenarios; a path named *.scenario is a scenario, which a
// folder of that name is not, and is refused as it is read.
bool IsFolder(const std::string& path)
{
    // A path whose status cannot be read counts as not a folder, so it is taken as a scenario file
    // and refused when it is read.
    std::error_code ignored;
    return !path.ends_with(Extension) && fs::is_directory(PathFromUtf8(path), ignored);
}

// The *.scenario files under folder, by name.
bool ScenariosIn(const std::string& folder, std::vector<SuiteScenario>* found, std::string* error)
{
    std::vector<SuiteScenario> here;
    std::error_code failed;
    const fs::path root = PathFromUtf8(folder);
    // The error_code overloads never throw: the first failure ends the walk and is reported after
    // the loop.
    for (fs::recursive_directory_iterator it(root, failed), end; !failed && it != end; it.increment(failed)) {
        std::error_code ignored;
        // The is_regular_file check skips a sub-folder that happens to be named *.scenario.
        if (it->path().extension() != Extension || !it->is_regular_file(ignored))
            continue;
        // generic_u8string gives '/' between folders on every platform. Its bytes are then copied
        // unchanged into a std::string.
        const std::u8string generic = it->path().lexically_relative(root).generic_u8string();
        const std::string under(generic.begin(), generic.end());
        // The name drops the extension: "sub/a.scenario" becomes "sub/a".
        here.push_back({PathIn(folder, under), under.substr(0, under.size() - std::string(Extension).size())});
    }
    // A read failure is checked before emptiness, so an unreadable folder reports why instead of
    // "no *.scenario file".
    if (failed)
        return SetError(error, folder + ": cannot read the folder: " + failed.message());
    if (here.empty())
        return SetError(error, folder + ": no *.scenario file in the folder or its sub-folders");
    std::sort(here.begin(), here.end(), [](const SuiteScenario& a, const SuiteScenario& b) { return a.name < b.name; });
    found->insert(found->end(), here.begin(), here.end());
    return true;
}

// Text as XML holds it in an attribute or an element: the five marked
// characters escaped, the control characters XML 1.0 forbids shown.
std::string Xml(const std::string& text)
{
    std::string xml;
    for (const char c : text) {
        switch (c) {
        case '&': xml += "&amp;"; break;
        case '<': xml += "&lt;"; break;
        case '>': xml += "&gt;"; break;
        case '"': xml += "&quot;"; break;
        case '\'': xml += "&apos;"; break;
        default:
            // Bytes of 0x80 and above pass through as they are, keeping UTF-8 intact. Other
            // control bytes below 0x20, carriage return included, are written as text: 0x1B
            // becomes "\x1B".
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
                xml += Format("\\x%02X", static_cast<unsigned char>(c));
            else
                xml += c;
        }
    }
    return xml;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

int CountOf(const std::vector<SuiteResult>& results, SuiteResult::Outcome outcome)
{
    return int(std::count_if(results.begin(), results.end(),
                             [&](const SuiteResult& r) { return r.outcome == outcome; }));
}

}  // namespace

bool IsSuite(const std::vector<std::string>& given)
{
    // A single file alone is not a suite, but a single folder is.
    return given.size() > 1 || std::any_of(given.begin(), given.end(), IsFolder);
}

bool CollectScenarios(const std::vector<std::string>& given, std::vector<SuiteScenario>* scenarios,
                      std::string* error)
{
    scenarios->clear();
    for (const std::string& path : given) {
        if (IsFolder(path)) {
            if (!ScenariosIn(path, scenarios, error))
                return false;
        } else {
            // A file given directly is named by its stem: "dir/demo.scenario" becomes "demo".
            scenarios->push_back({path, Utf8Of(PathFromUtf8(path).stem())});
        }
    }
    // By name without case: Windows takes Demo/ and demo/ for one folder.
    std::map<std::string, std::string> files;
    for (const SuiteScenario& s : *scenarios) {
        // Emplace fails when the lower-cased name is already there. In that case named points at
        // the first file with that name, so both files appear in the message.
        const auto [named, added] = files.emplace(LowerCase(s.name), s.file);
        if (!added)
            return SetError(error, named->second + " and " + s.file + " are both named " + s.name +
                                       ": their outputs would share one folder");
    }
    return true;
}

std::string ResultLines(const SuiteResult& r)
{
    std::string text;
    if (r.outcome == SuiteResult::Passed)
        text = "PASS " + r.name + " (" + Counted(r.expectations, "expectation") + ", " + Counted(r.frames, "frame") +
               ")\n";
    else
        text = (r.outcome == SuiteResult::Failed ? "FAIL " : "ERROR ") + r.name + "\n";
    for (const std::string& line : r.lines)
        text += line + "\n";
    return text;
}

std::string ClosingLine(const std::vector<SuiteResult>& results)
{
    const int not_run = CountOf(results, SuiteResult::NotRun);
    return Format("%d passed, %d failed", CountOf(results, SuiteResult::Passed),
                  CountOf(results, SuiteResult::Failed)) +
           (not_run ? Format(", %d could not run", not_run) : "");
}

std::string JUnitReport(const std::string& suite, const std::vector<SuiteResult>& results)
{
    double seconds = 0;
    for (const SuiteResult& r : results)
        seconds += r.seconds;
    // The same counts go on both testsuites and testsuite, with errors taken from the NotRun
    // results.
    const std::string counts = Format("tests=\"%d\" failures=\"%d\" errors=\"%d\" time=\"%.3f\"", int(results.size()),
                                      CountOf(results, SuiteResult::Failed), CountOf(results, SuiteResult::NotRun),
                                      seconds);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites " + counts + ">\n  <testsuite name=\"" +
                      Xml(suite) + "\" " + counts + " skipped=\"0\">\n";
    for (const SuiteResult& r : results) {
        xml += "    <testcase name=\"" + Xml(r.name) + "\" classname=\"" + Xml(suite) +
               Format("\" time=\"%.3f\"", r.seconds);
        if (r.outcome == SuiteResult::Passed) {
            xml += "/>\n";
            continue;
        }
        const char* element = r.outcome == SuiteResult::Failed ? "failure" : "error";
        // The message attribute holds only the first line, while the element body holds every line
        // joined.
        const std::string first = r.lines.empty() ? "" : r.lines.front();
        xml += ">\n      <" + std::string(element) + " message=\"" + Xml(first) + "\">" + Xml(Joined(r.lines)) + "</" +
               element + ">\n    </testcase>\n";
    }
    return xml + "  </testsuite>\n</testsuites>\n";
}
