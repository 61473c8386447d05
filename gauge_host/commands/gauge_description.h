// gauge_description.h: a module's records printed as a tree a panel
// builder can read, for `gauge-host describe`.
//
// Usage:
//   ModuleFacts facts;  // what the platform layer read besides the records
//   DescribeModule(records, facts, stdout);
#pragma once

#include <stdio.h>

#include "gauge_host/records/module_facts.h"
#include "gauge_host/records/record_walk.h"

void DescribeModule(const ModuleRecords& module, const ModuleFacts& facts, FILE* out);
