// scenario.h: the scenario language's types -- each command with its own
// arguments, the scenario they make, the words of a line, how a run plays.
//
// The scenario room, gauge_host/scenario/, holds the language and what
// plays it: these types; the words of a line read and written back
// (scenario_arguments.h); the table of commands, a row a command, which the
// parser, the runner, the recorder and `run --help` read
// (scenario_commands.h); the parser, the stage it plays on, the player and
// runner, the session recorder.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "gauge_host/placed_gauge/placed_gauge.h"

constexpr int MaxFrameCount = 1000000;
constexpr double MaxHoldSeconds = 3600;
constexpr int64_t MaxAllowedPixels = int64_t(1) << 40;  // expect snapshot: beyond any frame's size

class ScenarioAnimation;
class EventsCsv;

// A point in unscaled pixels: the face's of a gauge alone, the window's of
// a panel window.
struct FacePoint {
    int x = 0, y = 0;
    bool operator==(const FacePoint&) const = default;
};

// The placement of a panel window an expectation reads, as its line ends:
// `in gauge01`, or `in X Y` for the placement under a window point. A
// line without one reads the only gauge there is.
struct PlacementName {
    std::string key;  // "gauge01" as written
    bool by_point = false;
    FacePoint at;
    bool named() const { return by_point || !key.empty(); }
    bool operator==(const PlacementName&) const = default;
};

// Each command's arguments, named for what they are. (Apart from
// ScenarioCommand, which holds one of them, so that each is complete, its
// defaults known, where the variant of them is made.)
struct ScenarioCommandKinds {
    struct SetVariable {  // var N VALUE
        uint32_t variable = 0;
        double value = 0;
        bool operator==(const SetVariable&) const = default;
    };
    struct RunFrames {  // frame [COUNT]
        int count = 1;
        bool operator==(const RunFrames&) const = default;
    };
    struct Click {  // click X Y [left|right]
        FacePoint at;
        MouseButton button = MouseButton::Left;
        bool operator==(const Click&) const = default;
    };
    struct Hold {  // hold X Y SECONDS, the left button
        FacePoint at;
        double seconds = 0;
        bool operator==(const Hold&) const = default;
    };
    struct ExpectEvent {  // expect event EVENT VALUE
        uint32_t event = 0;
        int32_t value = 0;
        bool operator==(const ExpectEvent&) const = default;
    };
    struct ExpectNoEvent {
        bool operator==(const ExpectNoEvent&) const = default;
    };
    struct ExpectReadout {  // expect readout left|right|PLACE "TEXT"
        std::string readout;  // "left", "right", or a place in the element tree such as "1.1"
        std::string text;
        bool operator==(const ExpectReadout&) const = default;
    };
    struct ExpectKnob {
        double degrees = 0;
        bool operator==(const ExpectKnob&) const = default;
    };
    struct ExpectTooltip {
        std::string text;
        bool operator==(const ExpectTooltip&) const = default;
    };
    struct ExpectCursor {  // expect cursor X Y up|down|none
        FacePoint at;
        int32_t cursor = CURSOR_NONE;
        bool operator==(const ExpectCursor&) const = default;
    };
    struct ExpectSnapshot {  // expect snapshot FILE.png [TOLERANCE [PIXELS]]
        std::string reference;  // relative: beside the scenario
        int tolerance = 0;      // per channel
        int64_t allowed_pixels = 0;  // over the tolerance
        bool operator==(const ExpectSnapshot&) const = default;
    };
    struct Snapshot {  // snapshot FILE.png
        std::string file;  // relative: in the out folder
        bool operator==(const Snapshot&) const = default;
    };
    // In the order of the table's rows (scenario_commands.h).
    using Arguments = std::variant<SetVariable, RunFrames, Click, Hold, ExpectEvent, ExpectNoEvent, ExpectReadout,
                                   ExpectKnob, ExpectTooltip, ExpectCursor, ExpectSnapshot, Snapshot>;
};

// One line of a scenario: where it is, its command's arguments, and for
// a command that reads a gauge the placement it names.
struct ScenarioCommand : ScenarioCommandKinds {
    ScenarioCommand() = default;
    ScenarioCommand(int line, Arguments arguments, PlacementName in = {})
        : line(line), arguments(std::move(arguments)), in(std::move(in))
    {
    }

    int line = 0;
    Arguments arguments;
    PlacementName in;

    template <class Kind>
    bool Is() const
    {
        return std::holds_alternative<Kind>(arguments);
    }
};

struct Scenario {
    std::string file;
    std::vector<ScenarioCommand> commands;
};

// One word of a line: quoted texts are told from bare words.
struct ScenarioToken {
    std::string text;
    bool quoted = false;
};

struct RunOptions {
    bool update_snapshots = false;  // expect snapshot writes its reference instead
    bool strict = false;  // a scenario that holds no expectation fails
    ScenarioAnimation* animation = nullptr;  // gets every drawn frame
    EventsCsv* events = nullptr;  // open on the stage: flushed as the run goes, closed at its end
};
