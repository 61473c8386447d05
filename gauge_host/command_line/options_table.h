// options_table.h: every option of every command as a row -- its name, the
// words of its value as usage shows them, its help, and the function that
// reads its value into Options. The commands' table (commands_table.h)
// names the rows each command takes.
#pragma once

#include <string>
#include <vector>

#include "gauge_host/command_line/options.h"

struct Option {
    const char* name;   // "--scale"
    const char* value;  // "S"; a word in [brackets] may be left out; null for a flag
    const char* help;   // lines after the first are indented under it
    bool (*parse)(const std::vector<std::string>& values, Options* options, std::string* error);
};

extern const Option GaugeOption, AreasOption, OutOption, JUnitOption, ScaleOption, LightOption, ClickOption, VarOption,
    SizeOption, LogOption, UpdateSnapshotsOption, StrictOption, AnimationOption, FpsOption, RecordOption, FpuOption,
    CallTimeoutOption, WindowOption, GaugesOption;
