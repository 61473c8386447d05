// temp_folder.h: a folder of a test's own in the system's temporary folder,
// made unique (mkdtemp) so that two runs side by side -- the build's tests
// and the sanitizer build's at once -- never share it, and removed with
// all it holds when the object goes.
//
// Usage:
//   TempFolder temp;
//   WriteFileBytes(temp.PathOf("panel.cfg"), ...);
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "gauge_test_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
        else
            ADD_FAILURE() << "no temporary folder: " << pattern;
    }
    ~TempFolder()
    {
        if (!path_.empty())
            std::filesystem::remove_all(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
