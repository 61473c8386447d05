// key_events.h: the key events a gauge sends the host, and every text an
// event is written in. The event and its value read the same everywhere,
// as a scenario's `expect event` takes them (KeyEventText):
//
//   0x000100E4 -3000
//
// and each place has its own line around them. Files -- run's events.csv,
// show's --log -- are CSV (EventCsvHeader, KeyEventCsvLine):
//
//   frame,time_s,event,value
//   32,1.778,0x000100E4,-3000
//
// run prints each as it happens (KeyEventLine):
//
//   frame    32     1.778 s  event 0x000100E4 -3000
//
// In a panel window each event also names the placement whose call sent
// it: a last column in the files (PanelEventCsvHeader), after the event
// in the printed line:
//
//   frame,time_s,event,value,placement
//   32,1.778,0x000100E4,-3000,gauge01
//   frame    32     1.778 s  event 0x000100E4 -3000 from gauge01
//
// and the live window lists them in columns (KeyEventColumnsHeading,
// KeyEventColumns), in a panel window with the placement last:
//
//     frame    time s  event        value
//        32     1.778  0x000100E4   -3000
//     frame    time s  event        value  from
//        32     1.778  0x000100E4   -3000  gauge01
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct KeyEventRecord {
    int64_t frame;
    double time_s;
    uint32_t event;
    int32_t value;
};

std::string KeyEventText(uint32_t event, int32_t value);

constexpr const char* EventCsvHeader = "frame,time_s,event,value\n";
constexpr const char* PanelEventCsvHeader = "frame,time_s,event,value,placement\n";
// placement: the gaugeNN whose call sent the event, in a panel window;
// "" for a gauge alone, whose lines have no place for one.
std::string KeyEventCsvLine(const KeyEventRecord& event, const std::string& placement = "");
std::string KeyEventLine(const KeyEventRecord& event, const std::string& placement = "");

extern const char KeyEventColumnsHeading[];
extern const std::string PanelKeyEventColumnsHeading;
std::string KeyEventColumns(const KeyEventRecord& event, const std::string& placement = "");
