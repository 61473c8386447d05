// paths.h: file paths as the user wrote them -- joined, taken to and from
// std::filesystem as UTF-8, and checked for Windows device names.
//   PathIn("out", "frame.png") == "out/frame.png";  PathIn("C:\\out", "a.png") == "C:\\out\\a.png"
//   Utf8Of(PathFromUtf8("ünï/ß.scenario").parent_path()) == "ünï"
//   WindowsDeviceIn("out/Aux.png") == "Aux"
#pragma once

#include <ctype.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

// A path's text is UTF-8 everywhere in gauge-host: std::filesystem would
// read a plain string in the system's code page on Windows.
inline std::filesystem::path PathFromUtf8(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
inline std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// path as it is when absolute, else inside folder.
inline std::string PathIn(const std::string& folder, const std::string& path)
{
    const std::filesystem::path p = PathFromUtf8(path);
    if (p.is_absolute() || p.has_root_name() || folder.empty())
        return path;
    // Joined with the folder's own kind of separator, '/' when it has none:
    // a path is printed as the user would write it, and Windows takes both.
    const bool backslashes = folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos;
    const char separator = backslashes ? '\\' : '/';
    return folder.back() == separator ? folder + path : folder + separator + path;
}

// A path's parts, / or \\ apart, empty ones kept:
//   PathParts("a\\b/c.png") == {"a", "b", "c.png"};  PathParts("/a") == {"", "a"}
inline std::vector<std::string> PathParts(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Whether a relative path's ".." parts, / or \\ apart, climb above where
// it starts: "../a.png", "a/../../b.png"; not "a/../b.png".
inline bool ClimbsAbove(const std::string& path)
{
    int depth = 0;
    for (const std::string& part : PathParts(path)) {
        if (part == "..")
            --depth;
        else if (!part.empty() && part != ".")
            ++depth;
        if (depth < 0)
            return true;
    }
    return false;
}

// Whether path, taken inside a folder, stays in it: relative, on no drive
// of its own, and with no ".." climbing above where it starts.
//   StaysInside("shots/a.png") && StaysInside("a/../b.png")
//   !StaysInside("../a.png") && !StaysInside("/tmp/a.png") && !StaysInside("C:a.png")
inline bool StaysInside(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        return false;
    return !ClimbsAbove(path);
}

// The first part of path that Windows takes for a device whatever folder
// it is in -- CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$,
// CONOUT$, in any case, with any extension ("nul.png", "Com1.tar.gz") --
// or "" when there is none. A file written there vanishes into the device.
inline std::string WindowsDeviceIn(const std::string& path)
{
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const std::string& part : PathParts(path)) {
        // The name up to its extension, without the spaces Windows drops.
        std::string name = part.substr(0, part.find_first_of(".:"));
        name.erase(name.find_last_not_of(' ') + 1);
        for (char& c : name)
            c = char(toupper(static_cast<unsigned char>(c)));
        bool device = false;
        for (const char* d : devices)
            device = device || name == d;
        // COM1..COM9 and LPT1..LPT9, the superscript digits 1, 2 and 3 too.
        const std::string port = name.substr(0, 3);
        if ((port == "COM" || port == "LPT") &&
            ((name.size() == 4 && name[3] >= '1' && name[3] <= '9') ||
             name.substr(3) == "\xC2\xB9" || name.substr(3) == "\xC2\xB2" || name.substr(3) == "\xC2\xB3"))
            device = true;
        if (device)
            return part.substr(0, part.find_first_of(".: "));
    }
    return "";
}
