#include "gauge_host/placed_gauge/module_calls.h"

#include <stdio.h>
#include <stdlib.h>

#include "common/exit_status.h"

namespace {
ModuleGate* Gate;
}

void SetModuleGate(ModuleGate* gate) { Gate = gate; }
ModuleGate* CurrentModuleGate() { return Gate; }

void EndBrokenRun(const std::string& line)
{
    if (Gate)
        Gate->End(line);
    fflush(stdout);
    fprintf(stderr, "gauge-host: %s: the run stops\n", line.c_str());
    exit(ExitBadInput);
}
