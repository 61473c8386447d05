// module_facts.h: what a module file holds besides its records -- its
// resources, its bitmaps' sizes and its version strings -- as the loader
// reads them through Windows, for `describe` to print.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

struct ResourceEntry {
    std::string type, name;  // a number as text, or the resource's name
    uint32_t language = 0;
    uint32_t size = 0;
};

struct BitmapFacts {
    int width = 0, height = 0, bits_per_pixel = 0, colours = 0;
    std::string error;  // why it could not be read, when it could not
};

struct ModuleFacts {
    std::string path;
    std::map<int32_t, BitmapFacts> bitmaps;  // by resource number
    std::vector<ResourceEntry> resources;
    std::string file_version, product_version;  // from the fixed file information
    std::vector<std::pair<std::string, std::string>> version_strings;
    std::string version_error;  // why there are none, when there are none
};
