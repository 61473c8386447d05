/*
 * Looks things up in walked gauge records: dotted tree places for elements, the set of source
 * variables that string and needle elements name, and a gauge by name, with a message listing the
 * names when none matches.
 */
#include "gauge_host/records/record_lookup.h"

#include <algorithm>

std::vector<std::string> TreePlaces(const std::vector<ElementRecord>& elements)
{
    std::vector<std::string> places;
    std::vector<int> counts;  // elements so far at each depth down to this one
    for (const ElementRecord& e : elements) {
        // counts is cut to this depth plus one, dropping finished deeper levels, and then the last
        // level is bumped. Depths 0, 1, 1, 0 give 1, 1.1, 1.2, 2.
        counts.resize(size_t(e.depth) + 1);
        ++counts.back();
        std::string place;
        for (int count : counts) {
            if (!place.empty())
                place += '.';
            place += std::to_string(count);
        }
        places.push_back(place);
    }
    return places;
}

std::vector<uint32_t> VariablesNamed(const GaugeRecords& gauge)
{
    std::vector<uint32_t> variables;
    for (const ElementRecord& element : gauge.elements) {
        if (element.header.kind == ELEMENT_TYPE_STRING)
            variables.insert(variables.end(), std::begin(element.string.source_variables),
                             std::end(element.string.source_variables));
        else if (element.header.kind == ELEMENT_TYPE_NEEDLE)
            variables.push_back(element.needle.source_variable);
    }
    // VARIABLE_NONE is removed before sort and unique leave each remaining variable once.
    std::erase(variables, uint32_t(VARIABLE_NONE));
    std::sort(variables.begin(), variables.end());
    variables.erase(std::unique(variables.begin(), variables.end()), variables.end());
    return variables;
}

size_t FindGauge(const ModuleRecords& module, const std::string& name)
{
    size_t found = 0;
    // An empty name stops at once at 0, the first gauge. An unmatched name runs to gauges.size(),
    // the not-found value.
    while (!name.empty() && found < module.gauges.size() && module.gauges[found].name != name)
        ++found;
    return found;
}

std::string NoGaugeNamed(const ModuleRecords& module, const std::string& name)
{
    std::string names;
    for (const GaugeRecords& gauge : module.gauges)
        names += (names.empty() ? "\"" : ", \"") + gauge.name + "\"";
    return "no gauge named \"" + name + "\" (it has " + names + ")";
}
