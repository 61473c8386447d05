/*
 * Creates output folders and writes PNG frames, first making every folder a frame's path names.
 */
#include "gauge_host/scenario/output_files.h"

#include <filesystem>
#include <system_error>

#include "common/png_writer.h"

bool MakeFolder(const std::string& path, std::string* error)
{
    // An empty path, which parent_path gives for a bare file name, needs no folder.
    if (path.empty())
        return true;
    std::error_code code;
    std::filesystem::create_directories(std::filesystem::path(path), code);
    if (code) {
        *error = "cannot create folder " + path + ": " + code.message();
        return false;
    }
    return true;
}

bool MakeFolderOf(const std::string& file, std::string* error)
{
    return MakeFolder(std::filesystem::path(file).parent_path().string(), error);
}

bool WriteFramePng(const Frame& frame, const std::string& path, std::string* error)
{
    return MakeFolderOf(path, error) &&
           WritePng(path.c_str(), frame.width, frame.height, frame.rgb.data(), frame.Stride(), error);
}
