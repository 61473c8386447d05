// The real gauge placed and started, natively: its records walked in
// this program's image, its bitmaps read from the built artwork, its
// state back at 0 and 0.0 as after a fresh load.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gauge/exports.h"
#include "gauge_host/native/native_module.h"
#include "gauge/yaw_controller.h"

constexpr int LeftChild = 2, RightChild = 3;  // the real gauge's two halves, in its mouse list

class PlacedGaugeTest : public ::testing::Test {
protected:
    NativeModule module;
    std::unique_ptr<PlacedGauge> host;
    std::vector<KeyEventRecord> key_events;  // sent by the hosts started here

    void SetUp() override
    {
        YawAmount = 0;
        LastMonitoredValue = 0.0;
        std::string error;
        ASSERT_TRUE(LoadNativeModule(ARTWORK_DIR, &module, &error)) << error;
    }

    void TearDown() override
    {
        host.reset();
        ImportTable.panels.address = nullptr;
    }

    // gauge: the walked records, as they are or changed by the test.
    void Start(const GaugeRecords& gauge, View view = {})
    {
        host = std::make_unique<PlacedGauge>(gauge, module.bitmaps, view);
        host->send_key_event = [this](const KeyEventRecord& event) { key_events.push_back(event); };
        std::string error;
        ASSERT_TRUE(host->Start(nullptr, &error)) << error;
    }
    void Start(View view = {}) { Start(module.records.gauges[0], view); }
};
