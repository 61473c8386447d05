// private_copy.h: a module file copied into the temporary folder, to be
// loaded from there. Windows locks the file of a loaded DLL, which would
// stop the build from rewriting it, and LoadLibrary of a path already
// loaded hands back the module it has, not the new file. The copy is
// deleted when this goes.
//
// Usage:
//   PrivateCopy copy;
//   if (!copy.Make("ZARO.gau", &error)) ...
//   if (!LoadGaugeModule(copy.path().c_str(), ..., &error)) copy.NameOriginal(&error);
//   std::unique_ptr<GaugeModule> m = LoadCopiedModule("ZARO.gau", &error);  // a GaugeModuleLoader
#pragma once

#include <memory>
#include <string>

#include "gauge_host/placed_gauge/gauge_module.h"

class PrivateCopy {
public:
    PrivateCopy() = default;
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    // False with one line naming the original when it cannot be copied (a
    // device or a FIFO is refused unread, as the loader would).
    bool Make(const std::string& original, std::string* error);
    const std::string& path() const { return path_; }
    // The loader names the file it loaded; the person knows it by its own name.
    void NameOriginal(std::string* message) const;

private:
    std::string original_, path_;
};

// The module at path loaded from a private copy (LoadWindowsGaugeModule);
// the copy is deleted once the module is unloaded.
std::unique_ptr<GaugeModule> LoadCopiedModule(const std::string& path, std::string* error);
