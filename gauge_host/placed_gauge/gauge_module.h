// gauge_module.h: a module file as the host holds it while its gauges are
// placed -- its records walked, its bitmaps, the handle its gauges' install
// routines are given -- and how a panel has one loaded. A panel loads each
// file once, however many placements name it (stage.h): the
// Windows layer with the loader, the native tests and benchmark with the
// gauge library standing in (gauge_host/native/).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gauge_host/placed_gauge/placed_gauge.h"
#include "gauge_host/records/record_walk.h"

class GaugeModule {
public:
    virtual ~GaugeModule() = default;  // unloads the file

    ModuleRecords records;
    BitmapLoader bitmaps;
    void* resource = nullptr;
};

// Loads the module file at path with PanelServiceTable() (service_table.h)
// stored in it; null with one line naming the file when it cannot.
using GaugeModuleLoader = std::function<std::unique_ptr<GaugeModule>(const std::string& path, std::string* error)>;
