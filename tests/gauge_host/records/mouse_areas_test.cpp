// The checks of a gauge's mouse areas, on the real gauge and one changed
// to break them.
#include <gtest/gtest.h>

#include "gauge_host/records/mouse_areas.h"
#include "tests/gauge_host/placed_gauge_fixture.h"

namespace {

TEST_F(PlacedGaugeTest, AreaChecksOfTheRealGauge)
{
    const GaugeRecords& gauge = module.records.gauges[0];
    EXPECT_EQ(CheckMouseAreas(gauge.mouse_areas, 600, 600), std::vector<std::string>{});
    EXPECT_EQ(CheckMouseAreas(gauge.mouse_areas, 599, 600),
              std::vector<std::string>{"mouse area 4 (300, 0, 299 x 599) reaches outside the 599 x 600 gauge"});

    GaugeRecords overlapping = gauge;
    overlapping.mouse_areas[3].rect.x = 299;  // shares column 299 with the left half
    EXPECT_EQ(CheckMouseAreas(overlapping.mouse_areas, 600, 600),
              std::vector<std::string>{"mouse areas 3 and 4 overlap; the first one wins where they do"});
}

}  // namespace
