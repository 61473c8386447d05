/*
 * Lists the entry names of one folder, not recursively and in the order the filesystem yields
 * them, each name converted to UTF-8.
 */
#include "gauge_host/panel/folder_listing.h"

#include <filesystem>
#include <system_error>

#include "common/paths.h"

bool ListFolderNames(const std::string& folder, std::vector<std::string>* names)
{
    names->clear();
    std::error_code code;
    std::filesystem::directory_iterator entry(PathFromUtf8(folder), code), end;
    // Any error ends the loop and makes the call return false, but names keeps whatever was listed
    // before the error.
    for (; !code && entry != end; entry.increment(code))
        names->push_back(Utf8Of(entry->path().filename()));
    return !code;
}
