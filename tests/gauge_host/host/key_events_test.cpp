// A key event's texts: the event always eight hex digits, the value signed
// in decimal; the CSV line for files, the line run prints, the live
// window's columns under their heading.
#include <gtest/gtest.h>

#include <string.h>

#include "gauge_host/host/key_events.h"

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
    EXPECT_EQ(KeyEventsCsv({cases[0].event, cases[1].event}),
              std::string(EventCsvHeader) + cases[0].csv + cases[1].csv);
    EXPECT_EQ(KeyEventsCsv({}), EventCsvHeader);
}

}  // namespace
