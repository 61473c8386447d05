// A key event's texts: the event always eight hex digits, the value signed
// in decimal; the CSV line for files, the line run prints, the live
// window's columns under their heading; a panel's with the placement.
#include <gtest/gtest.h>

#include <string.h>

#include "gauge_host/placed_gauge/key_events.h"

namespace {

TEST(KeyEvents, EveryTextOfAnEvent)
{
    const struct {
        KeyEventRecord event;
        const char *text, *csv, *line, *columns;
    } cases[] = {
        {{32, 1.7777, 0x000100E4, -3000}, "0x000100E4 -3000", "32,1.778,0x000100E4,-3000\n",
         "frame    32     1.778 s  event 0x000100E4 -3000\n", "     32     1.778  0x000100E4   -3000"},
        {{0, 0, 0, 0}, "0x00000000 0", "0,0.000,0x00000000,0\n", "frame     0     0.000 s  event 0x00000000 0\n",
         "      0     0.000  0x00000000       0"},
        {{1234567, 68587.056, 0xFFFFFFFF, INT32_MIN}, "0xFFFFFFFF -2147483648",
         "1234567,68587.056,0xFFFFFFFF,-2147483648\n", "frame 1234567  68587.056 s  event 0xFFFFFFFF -2147483648\n",
         "1234567 68587.056  0xFFFFFFFF -2147483648"},
    };
    for (const auto& c : cases) {
        const KeyEventRecord& e = c.event;
        EXPECT_EQ(KeyEventText(e.event, e.value), c.text);
        EXPECT_EQ(KeyEventCsvLine(e), c.csv);
        EXPECT_EQ(KeyEventLine(e), c.line);
        EXPECT_EQ(KeyEventColumns(e), c.columns);
    }
    // Values of up to seven characters end under the heading's last letter.
    EXPECT_EQ(KeyEventColumns(cases[0].event).size(), strlen(KeyEventColumnsHeading));
}

// In a panel window the placement that sent the event follows it: the
// file's last column, after the event in the printed line.
TEST(KeyEvents, APanelsEventNamesItsPlacement)
{
    const KeyEventRecord e{32, 1.7777, 0x000100E4, -3000};
    EXPECT_STREQ(PanelEventCsvHeader, "frame,time_s,event,value,placement\n");
    EXPECT_EQ(KeyEventCsvLine(e, "gauge01"), "32,1.778,0x000100E4,-3000,gauge01\n");
    EXPECT_EQ(KeyEventLine(e, "gauge01"), "frame    32     1.778 s  event 0x000100E4 -3000 from gauge01\n");
    // The live window's placement column starts under its heading.
    const std::string columns = KeyEventColumns(e, "gauge01");
    EXPECT_EQ(columns, "     32     1.778  0x000100E4   -3000  gauge01");
    EXPECT_EQ(columns.find("gauge01"), PanelKeyEventColumnsHeading.find("from"));
}

}  // namespace
