// record_lookup.h: what the host looks up in a gauge's walked records --
// each element's place in the tree, and the variables the elements name.
// describe prints the places, `expect readout PLACE` finds an element by
// one, and the live window gives each named variable a slider.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "gauge_host/records/record_walk.h"

// Each element's place, in the walk's order: "2" the second root, "2.1"
// the first of its next list.
std::vector<std::string> TreePlaces(const std::vector<ElementRecord>& elements);

// The source variables of the string and needle elements, each once, in
// ascending order.
std::vector<uint32_t> VariablesNamed(const GaugeRecords& gauge);

// The gauge a module names so, or its first when name is ""; the number
// of its gauges when none is so named.
size_t FindGauge(const ModuleRecords& module, const std::string& name);
// Why FindGauge found none: no gauge named "X" (it has "A", "B").
std::string NoGaugeNamed(const ModuleRecords& module, const std::string& name);
