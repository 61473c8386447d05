// The service table a module calls: each element-list service serves the
// active host for its own root only, the key event reaches the active host,
// the active host is the one whose call is under way, a stopped host is
// reached by nothing, and a slot the host does not offer ends the run.
#include <gtest/gtest.h>

#include "common/exit_status.h"
#include "gauge_host/placed_gauge/service_table.h"
#include "tests/gauge_host/placed_gauge_fixture.h"

namespace {

const std::string NotARoot = "the gauge passed a service an element that is not one of its roots";

class ServiceTableTest : public PlacedGaugeTest {
protected:
    HostPanelService& services = *PanelServiceTable();
    ELEMENT_HEADER* Root() { return static_cast<ELEMENT_HEADER*>(module.records.gauges[0].elements[0].live); }
    bool Installed() const { return host->elements()[0].picture != nullptr; }
};

TEST_F(ServiceTableTest, ElementListServicesServeOnlyTheActiveHostsRoot)
{
    Start();
    ASSERT_EQ(ActivePlacedGauge(), host.get());
    ELEMENT_HEADER stranger{};
    services.query(&stranger);
    services.install(&stranger, nullptr);
    services.initialize(&stranger);
    services.update(&stranger);
    services.generate(&stranger, 0);
    services.draw(&stranger);
    services.kill(&stranger);
    EXPECT_EQ(host->warnings(), std::set<std::string>{NotARoot});
    EXPECT_FALSE(host->has_frame()) << "drawn for a stranger";
    EXPECT_TRUE(Installed()) << "killed for a stranger";

    services.query(Root());
    services.generate(Root(), 0);
    services.draw(Root());
    EXPECT_TRUE(host->has_frame());
    services.kill(Root());
    EXPECT_FALSE(Installed());
    EXPECT_EQ(host->warnings().size(), 1u);
}

TEST_F(ServiceTableTest, TheHostStartedLastIsReachedUntilItStops)
{
    Start();
    PlacedGauge* first = host.release();
    Start();
    EXPECT_EQ(ActivePlacedGauge(), host.get());
    first->Stop();
    EXPECT_EQ(ActivePlacedGauge(), host.get()) << "another host's stop leaves this one reached";
    delete first;

    host->RunFrame();
    services.trigger_key_event(0x00011000, -4);
    ASSERT_EQ(key_events.size(), 1u);
    EXPECT_EQ(key_events[0].frame, 1);
    EXPECT_EQ(key_events[0].event, 0x00011000u);
    EXPECT_EQ(key_events[0].value, -4);

    host->Stop();
    EXPECT_EQ(ActivePlacedGauge(), nullptr);
    services.trigger_key_event(0x00011000, 5);
    services.draw(Root());
    EXPECT_EQ(key_events.size(), 1u);
}

// Two placements of one module: its routines pass the same root, and the
// services serve the host whose call is under way.
TEST_F(ServiceTableTest, EachHostIsReachedDuringItsOwnCalls)
{
    Start();
    std::unique_ptr<PlacedGauge> first = std::move(host);
    Start();
    first->RunFrame();
    EXPECT_TRUE(first->has_frame());
    EXPECT_FALSE(host->has_frame()) << "drawn for the host started last";
    EXPECT_EQ(ActivePlacedGauge(), host.get()) << "between calls, the host started last";

    first->Stop();
    EXPECT_FALSE(first->elements()[0].picture) << "the kill reached another host";
    EXPECT_TRUE(Installed());
    EXPECT_EQ(ActivePlacedGauge(), host.get());
}

TEST(ServiceTableDeathTest, ASlotNotOfferedEndsTheRun)
{
    void** slots = reinterpret_cast<void**>(PanelServiceTable());
    for (int slot : {0, 23, 30, 35}) {
        auto call = reinterpret_cast<void(GAUGE_CALL*)()>(slots[slot]);
        EXPECT_EXIT(call(), ::testing::ExitedWithCode(ExitBadInput),
                    "gauge-host: the gauge called service slot " + std::to_string(slot) +
                        ", which this host does not offer: the run stops")
            << slot;
    }
}

}  // namespace
