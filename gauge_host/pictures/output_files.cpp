#include "gauge_host/pictures/output_files.h"

#include "common/png_writer.h"

bool WriteFramePng(const Frame& frame, const std::string& path, std::string* error)
{
    return MakeFolderOf(path, error) &&
           WritePng(path.c_str(), frame.width, frame.height, frame.rgb.data(), frame.Stride(), error);
}
