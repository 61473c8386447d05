#include "gauge_host/placed_gauge/key_events.h"

#include "common/text_format.h"

namespace {

const char PlacementGap[] = "  ";

std::string EventNumber(uint32_t event) { return Format("0x%08X", unsigned(event)); }

std::string EventCsvFields(const KeyEventRecord& e)
{
    return Format("%lld,%.3f,", (long long)e.frame, e.time_s) + EventNumber(e.event) + "," + std::to_string(e.value);
}

std::string EventLineWords(const KeyEventRecord& e)
{
    return Format("frame %5lld  %8.3f s  event ", (long long)e.frame, e.time_s) + KeyEventText(e.event, e.value);
}

}  // namespace

std::string KeyEventText(uint32_t event, int32_t value)
{
    return EventNumber(event) + " " + std::to_string(value);
}

std::string KeyEventCsvLine(const KeyEventRecord& e, const std::string& placement)
{
    return EventCsvFields(e) + (placement.empty() ? "" : "," + placement) + "\n";
}

std::string KeyEventLine(const KeyEventRecord& e, const std::string& placement)
{
    return EventLineWords(e) + (placement.empty() ? "" : " from " + placement) + "\n";
}

// The value right-aligned under its heading, as numbers in a column are;
// the placement after a gap, under a short word, as the side bar is narrow.
const char KeyEventColumnsHeading[] = "  frame    time s  event        value";
// Appended, not + ... +: GCC 12 sees a false overlap in that (-Wrestrict).
const std::string PanelKeyEventColumnsHeading = std::string(KeyEventColumnsHeading).append(PlacementGap).append("from");

std::string KeyEventColumns(const KeyEventRecord& e, const std::string& placement)
{
    const std::string columns =
        Format("%7lld %9.3f  ", (long long)e.frame, e.time_s) + EventNumber(e.event) + Format(" %7d", int(e.value));
    return placement.empty() ? columns : columns + PlacementGap + placement;
}
