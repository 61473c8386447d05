/*
 * Keeps the module gate in one file-wide pointer, and ends a broken run through that gate or,
 * without one, by exiting.
 */
#include "gauge_host/placed_gauge/module_calls.h"

#include <stdio.h>
#include <stdlib.h>

#include "common/messages.h"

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
    exit(Refuse(line + ": the run stops"));
}
