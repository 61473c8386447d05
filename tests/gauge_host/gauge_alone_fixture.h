// The real gauge alone, as every command runs it: a window of one
// placement without a key, opened and started natively -- its records
// walked in this program's image, its bitmaps read from the built
// artwork, its state back at 0 and 0.0 as after a fresh load.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gauge_host/native/native_module.h"
#include "gauge_host/panel/panel_choice.h"
#include "gauge_host/stage/stage.h"
#include "gauge/exports.h"
#include "gauge/yaw_controller.h"

class GaugeAloneTest : public ::testing::Test {
protected:
    const PanelConfig window = GaugeAloneWindow("ZARO.gau", "");
    std::unique_ptr<Stage> stage;

    void SetUp() override { StartFresh(); }

    void TearDown() override
    {
        stage.reset();
        ImportTable.panels.address = nullptr;
    }

    // The gauge as a fresh load places it.
    void StartFresh(View view = {})
    {
        stage.reset();
        YawAmount = 0;
        LastMonitoredValue = 0.0;
        stage = std::make_unique<Stage>(window, 0, NativeModuleLoader(ARTWORK_DIR), view);
        std::string error;
        ASSERT_TRUE(stage->Open(&error)) << error;
        ASSERT_TRUE(stage->Start(&error)) << error;
    }

    const PlacedGauge& gauge() const { return stage->gauge(0); }
};
