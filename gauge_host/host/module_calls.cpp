/*
 * Keeps one process-wide module gate pointer, null until SetModuleGate stores one.
 */
#include "gauge_host/host/module_calls.h"

namespace {
ModuleGate* Gate;
}

void SetModuleGate(ModuleGate* gate) { Gate = gate; }
ModuleGate* CurrentModuleGate() { return Gate; }
