// Panels for the tests: the gauge library's records and bitmap sizes as a
// module file shows them to resolution, and a panel folder made on disk
// for each test -- panel.cfg, ZARO.gau, whatever else it writes -- read,
// resolved and opened on a stage, the gauge library standing in
// for every module file the session loads.
#pragma once

#include <gtest/gtest.h>


#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "gauge/exports.h"
#include "gauge_host/native/native_module.h"
#include "gauge_host/panel/folder_listing.h"
#include "gauge_host/panel/panel_reader.h"
#include "gauge_host/panel/panel_resolution.h"
#include "gauge_host/stage/stage.h"
#include "gauge_host/records/dib_reader.h"
#include "tests/common/temp_folder.h"
#include "gauge/yaw_controller.h"

// Each bitmap the gauge library's records name, with its size read from the artwork.
inline std::map<int32_t, BitmapFacts> NativeBitmapFacts(const NativeModule& native)
{
    std::map<int32_t, BitmapFacts> facts;
    for (const GaugeRecords& gauge : native.records.gauges)
        for (const ElementRecord& element : gauge.elements) {
            if (element.header.bitmap == BITMAP_NONE)
                continue;
            std::vector<uint8_t> bytes;
            Dib dib;
            std::string error;
            if (native.bitmaps(nullptr, element.header.bitmap, &bytes, &error) &&
                ReadDib(bytes.data(), bytes.size(), &dib, &error))
                facts[element.header.bitmap] = {dib.width, dib.height, dib.bits_per_pixel, dib.colours, ""};
            else
                ADD_FAILURE() << "bitmap " << element.header.bitmap << ": " << error;
        }
    return facts;
}

// Folders as they are on disk; every module file holds the gauge library.
class NativeSources : public PanelSources {
public:
    explicit NativeSources(const NativeModule& native)
        : records_(native.records), bitmaps_(NativeBitmapFacts(native))
    {
    }

    bool ListFolder(const std::string& folder, std::vector<std::string>* names) override
    {
        return ListFolderNames(folder, names);
    }
    bool ReadModule(const std::string& path, ModuleRecords* records, ModuleFacts* facts, std::string*) override
    {
        *records = records_;
        facts->path = path;
        facts->bitmaps = bitmaps_;
        return true;
    }

private:
    ModuleRecords records_;
    std::map<int32_t, BitmapFacts> bitmaps_;
};

class PanelTest : public ::testing::Test {
protected:
    TempFolder temp;
    const std::string folder = temp.path();
    NativeModule native;
    PanelConfig panel;
    std::vector<std::string> loads;  // the module files the session loaded, in order
    std::unique_ptr<Stage> session;

    void SetUp() override
    {
        YawAmount = 0;
        LastMonitoredValue = 0.0;
        Write("ZARO.gau", "");
        std::string error;
        ASSERT_TRUE(LoadNativeModule(ARTWORK_DIR, &native, &error)) << error;
    }

    void TearDown() override
    {
        session.reset();
        ImportTable.panels.address = nullptr;
    }

    std::string PathOf(const std::string& name) const { return folder + "/" + name; }

    void Write(const std::string& name, const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(WriteFileBytes(PathOf(name), text.data(), text.size(), &error)) << error;
    }

    // panel.cfg of these lines read, resolved and its first window opened
    // at view; false with the session's error.
    bool Open(const std::string& lines, View view = {}, std::string* error = nullptr)
    {
        Write("panel.cfg", lines);
        panel = {};
        std::string message;
        if (!ReadPanelConfig(PathOf("panel.cfg"), &panel, &message)) {
            ADD_FAILURE() << message;
            return false;
        }
        NativeSources sources(native);
        ResolvePanel("", &sources, &panel);
        GaugeModuleLoader native_loader = NativeModuleLoader(ARTWORK_DIR);
        session = std::make_unique<Stage>(
            panel, 0,
            [this, native_loader](const std::string& path, std::string* error) {
                loads.push_back(path);
                return native_loader(path, error);
            },
            view);
        const bool opened = session->Open(&message) && session->Start(&message);
        if (error)
            *error = message;
        else
            EXPECT_TRUE(opened) << message;
        return opened;
    }

    // Clicks at a window pixel, count times, and runs a frame.
    void Click(int x, int y, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            session->Press(x, y, MouseButton::Left);
            session->Release();
        }
        session->RunFrame();
    }
};
