#include "gauge_host/pictures/output_files.h"

#include "common/png/png_writer.h"

// Creates the path's folder, then writes the PNG, stopping at the first failure.
bool WriteFramePng(const Frame& frame, const std::string& path, std::string* error)
{
    return MakeFolderOf(path, error) && WritePng(path, frame, error);
}
