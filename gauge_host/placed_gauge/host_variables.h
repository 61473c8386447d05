// host_variables.h: the simulator's variables as the host keeps them, by
// number; the gauge's elements read them as their sources.
#pragma once

#include <stdint.h>

#include <map>

#include "common/numbers.h"

// Numbers a variable may have, in scenarios, options and the window alike.
constexpr WholeRange VariableNumbers{0, UINT32_MAX};

// One never set reads 0.0.
class HostVariables {
public:
    void Set(uint32_t number, double value) { values_[number] = value; }
    double Get(uint32_t number) const
    {
        auto it = values_.find(number);
        return it == values_.end() ? 0.0 : it->second;
    }

private:
    std::map<uint32_t, double> values_;
};
