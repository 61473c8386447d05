#include "gauge_host/placed_gauge/service_table.h"

#include <type_traits>
#include <utility>

#include "gauge_host/placed_gauge/module_calls.h"
#include "gauge_host/placed_gauge/placed_gauge.h"

// The services, PlacedGauge's friend: they alone reach what it serves.
struct PanelServices {
    // An element-list service: runs as host code, whatever state the module
    // left the FPU in, and serves only the active host's own root. Serve is
    // the host's member that does the work; query and generate ask for none
    // (null), the root is only checked.
    template <auto Serve, class... A>
    static void GAUGE_CALL RootService(ELEMENT_HEADER* root, [[maybe_unused]] A... arguments)
    {
        HostCode host;
        PlacedGauge* active = ActivePlacedGauge();
        if (!active || !active->IsRoot(root))
            return;
        if constexpr (!std::is_null_pointer_v<decltype(Serve)>)
            (active->*Serve)(arguments...);
    }

    // Fills a slot, its arguments after the root taken from the slot's type.
    template <auto Serve, class... A>
    static void Offer(void(GAUGE_CALL*& slot)(ELEMENT_HEADER*, A...))
    {
        slot = &RootService<Serve, A...>;
    }

    static void GAUGE_CALL TriggerKeyEvent(uint32_t event, int32_t value)
    {
        HostCode host;
        if (PlacedGauge* active = ActivePlacedGauge())
            active->ServeKeyEvent(event, value);
    }

    static void Fill(HostPanelService* table)
    {
        Offer<nullptr>(table->query);
        Offer<&PlacedGauge::ServeInstall>(table->install);
        Offer<&PlacedGauge::ServeInitialize>(table->initialize);
        Offer<&PlacedGauge::ServeUpdate>(table->update);
        Offer<nullptr>(table->generate);
        Offer<&PlacedGauge::ServeDraw>(table->draw);
        Offer<&PlacedGauge::ServeKill>(table->kill);
        table->trigger_key_event = TriggerKeyEvent;
    }
};

namespace {

// The host cannot know what a call of a slot it does not offer pushed, and
// a standard-call caller expects the callee to pop it: returning would
// leave the gauge's stack wrong. So such a call ends the run.
template <int Slot>
[[noreturn]] void GAUGE_CALL Unsupported()
{
    EndBrokenRun("the gauge called service slot " + std::to_string(Slot) + ", which this host does not offer");
}

template <int... Slots>
void FillUnsupported(void** slots, std::integer_sequence<int, Slots...>)
{
    ((slots[Slots] = (void*)&Unsupported<Slots>), ...);
}

HostPanelService MakeServiceTable()
{
    HostPanelService table{};
    FillUnsupported((void**)&table, std::make_integer_sequence<int, sizeof(HostPanelService) / sizeof(void*)>());
    PanelServices::Fill(&table);
    return table;
}

}  // namespace

HostPanelService* PanelServiceTable()
{
    static HostPanelService table = MakeServiceTable();
    return &table;
}
