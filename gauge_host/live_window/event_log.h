// event_log.h: the live window's live list of the key events the
// stage's gauges send -- frame, time, event, value, and in a panel window
// the placement that sent it -- and, when asked, the same events appended
// to a CSV file as they come, in the columns of run's events.csv.
//
// Usage:
//   EventLog log;
//   if (!log.OpenFile("events.csv", stage, &error)) ...
//   log.Create(parent, id, font);  // under EventLogHeading(stage)
//   stage.Watch(&log);           // each event, as it is sent, to the file
//   log.Show();                  // every frame: lists the ones not yet listed
//   log.StartOver("reloaded");   // a new stage, whose frames count from 0
#pragma once

#include <windows.h>

#include <stdio.h>

#include <deque>
#include <string>

#include "gauge_host/stage/stage.h"

class EventLog : public KeyEventWatcher {
public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // The file's header is the stage's kind's: a panel's has the placement.
    bool OpenFile(const std::string& path, const Stage& stage, std::string* error);
    HWND Create(HWND parent, int id, HFONT font);
    void Sent(const Stage& stage, const PlacedKeyEvent& sent) override;
    void Show();
    // A line across the list; the file, plain CSV, gets none.
    void StartOver(const std::string& note);

private:
    void AddLine(const std::string& line);

    HWND list_ = nullptr;
    FILE* file_ = nullptr;
    std::deque<std::string> unshown_;  // lines sent since the last Show, at most the list's
};

// The heading over the list's columns.
std::string EventLogHeading(const Stage& stage);
