// native_module.h: the gauge library linked into a native program, seen by
// the host's core as the Windows layer shows it a loaded module -- its
// records walked in the program's own image, its bitmaps read from the
// artwork files that the resource script numbers 4357 and 4358. Lets the
// unit tests and the benchmark drive the real records without Windows.
//
// Usage:
//   NativeModule module;
//   if (!LoadNativeModule(artwork_dir, &module, &error)) ...
//   PlacedGauge host(module.records.gauges[0], module.bitmaps, view);
//   host.Start(nullptr, &error);
//
//   Stage panel(config, window, NativeModuleLoader(artwork_dir), view);  // every module file is the gauge library
//
// The native room, gauge_host/native/, holds only this.
#pragma once

#include <string>

#include "gauge_host/placed_gauge/gauge_module.h"

struct NativeModule : GaugeModule {
    MemorySpan image;
};

// Walks the records and stores PanelServiceTable() in ImportTable.
bool LoadNativeModule(const std::string& artwork_dir, NativeModule* module, std::string* error);

// Loads the gauge library for any path. The library is one, its state
// shared by every load, as a module file loaded once is.
GaugeModuleLoader NativeModuleLoader(const std::string& artwork_dir);
