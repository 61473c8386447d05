// folder_listing.h: the names in a folder, as a PanelSources lists them on
// any platform.
#pragma once

#include <string>
#include <vector>

// False when the folder cannot be listed.
bool ListFolderNames(const std::string& folder, std::vector<std::string>* names);
