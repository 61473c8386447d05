// paths.h: file paths joined the way the user wrote them.
//   PathIn("out", "frame.png") == "out/frame.png";  PathIn("C:\\out", "a.png") == "C:\\out\\a.png"
#pragma once

#include <filesystem>
#include <string>

// path as it is when absolute, else inside folder.
inline std::string PathIn(const std::string& folder, const std::string& path)
{
    const std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || folder.empty())
        return path;
    // Joined with the folder's own kind of separator, '/' when it has none:
    // a path is printed as the user would write it, and Windows takes both.
    const bool backslashes = folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos;
    const char separator = backslashes ? '\\' : '/';
    return folder.back() == separator ? folder + path : folder + separator + path;
}
