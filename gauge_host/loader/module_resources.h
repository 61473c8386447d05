// module_resources.h: what Windows reads out of a loaded module for the
// host: its bitmaps by number, the list of its resources, and its version
// strings.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "gauge_host/records/module_facts.h"
#include "gauge_host/records/record_walk.h"

// A BitmapLoader: the DIB bytes of bitmap `number`, found through the
// resource handle a gauge passes to its install routine.
bool LoadBitmapResource(void* resource, int32_t number, std::vector<uint8_t>* dib, std::string* error);

// Each bitmap the records' elements name, by number: its size and colours,
// or why it cannot be read, as `describe` prints them and a panel sizes
// its placements.
std::map<int32_t, BitmapFacts> ReadBitmapFacts(HMODULE module, const ModuleRecords& records);

std::vector<ResourceEntry> ListResources(HMODULE module);

// Fills the version fields of facts from the file's version resource.
void ReadVersionFacts(const char* path, ModuleFacts* facts);
