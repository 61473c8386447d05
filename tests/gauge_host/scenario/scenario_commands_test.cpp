// The table's rows write lines as well as read them: every command parses
// back from the line its row writes, the placement it names too, as the
// session recorder relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gauge_host/scenario/scenario_commands.h"
#include "gauge_host/scenario/scenario_parser.h"

namespace {

// The command on the scenario's second line, after a frame that lets a
// snapshot follow.
ScenarioCommand Parsed(const std::string& line)
{
    // The frame comes first because a snapshot line is refused until a frame has run; the command
    // under test is then the second one.
    const std::string text = "frame\n" + line + "\n";
    Scenario scenario;
    std::string error;
    EXPECT_TRUE(ParseScenario(text.data(), text.size(), "t.scenario", &scenario, &error)) << line << ": " << error;
    // A failed parse has already failed the case; a default command lets the round trip go on and
    // fail on its comparisons.
    return scenario.commands.size() == 2 ? scenario.commands[1] : ScenarioCommand{};
}

// Each case goes from the given line to a command, to the written line, and back to a command
// again.
TEST(ScenarioCommands, EveryCommandParsesBackFromTheLineItsRowWrites)
{
    const struct {
        const char* given;
        // Null means the line is written back exactly as given; otherwise it is written in its
        // canonical form, as 0x22E becomes 558 (2 × 256 + 2 × 16 + 14).
        const char* written;  // null: as given
    } cases[] = {
        {"var 558 0.45", nullptr},
        {"var 0x22E -1.5e-1", "var 558 -0.15"},
        {"var 4294967295 0.1234567890123", nullptr},
        {"frame", nullptr},
        {"frame 0x12", "frame 18"},
        {"click 450 300", nullptr},
        {"click -5 +7 right", "click -5 7 right"},
        {"click 1 2 left", "click 1 2"},
        {"hold 450 300 1", "hold 450 300 1.000000"},
        {"hold 450 300 0.166667", "hold 450 300 0.166667"},
        {"hold 450 300 0.1234567", nullptr},
        {"expect event 65764 0xFFFFC180", "expect event 0x000100E4 -16000"},
        {"expect event 0 2147483647", "expect event 0x00000000 2147483647"},
        {"expect no-event", nullptr},
        {"expect readout right \" 18\"", nullptr},
        {"expect readout 1.10.2 \"say \\\"a\\\" \\\\ b\"", nullptr},
        {"expect knob -18.5", nullptr},
        {"expect tooltip \"# not a comment\"", nullptr},
        {"expect tooltip \"\"", nullptr},
        {"expect cursor 299 0 down", nullptr},
        {"expect cursor 300 0 up", nullptr},
        {"expect cursor -1 5 none", nullptr},
        {"expect cursor 20 30 up in gauge01", nullptr},
        {"expect knob 18 in Gauge03", nullptr},
        {"expect readout left \"in\" in +5 0x6", "expect readout left \"in\" in 5 6"},
        {"expect tooltip \"t\" in 0 0", nullptr},
        {"expect snapshot refs/zero.png", nullptr},
        {"expect snapshot a.png 3", nullptr},
        {"expect snapshot a.png 0 0x10", "expect snapshot a.png 0 16"},
        {"expect snapshot \"with space.png\" 1 2", nullptr},
        {"snapshot shots/a.png", nullptr},
        {"snapshot \"a #1.png\"", nullptr},
        {"snapshot shots\\day\\a.png", nullptr},
    };
    // Names of the types the cases reach; the loop after the cases fails for any type in
    // ScenarioCommandTypes with no case, so a new command needs a row here.
    std::set<std::string> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const ScenarioCommand command = Parsed(c.given);
        const std::string line = ScenarioLine(command);
        EXPECT_EQ(line, c.written ? c.written : c.given);
        // Reading the written line again must give the same arguments and the same placement, so a
        // written line replays as the command it came from.
        EXPECT_TRUE(Parsed(line).arguments == command.arguments) << "read back from " << line;
        EXPECT_TRUE(Parsed(line).in == command.in) << "read back from " << line;
        covered.insert(TypeOf(command).name);
    }
    for (const ScenarioCommandType& type : ScenarioCommandTypes())
        EXPECT_EQ(covered.count(type.name), 1u) << type.name << " has no case";
}

}  // namespace
