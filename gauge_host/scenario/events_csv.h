// events_csv.h: a run's DIR/events.csv, written as the stage's gauges send
// their key events: the header when it is opened, a line as each is sent.
// Flush puts them on disk (the player does after every frame and command),
// so whatever ends the run, the events so far are in the file; nothing is
// kept in memory.
//
// Usage:
//   EventsCsv events;
//   if (!events.Open(&stage, "out/demo", &error)) ...
//   ... the run; events.Flush() ...
//   if (!events.Close(&error)) ...
#pragma once

#include <stdio.h>

#include <string>

#include "gauge_host/stage/stage.h"

class EventsCsv : public KeyEventWatcher {
public:
    EventsCsv() = default;
    ~EventsCsv();  // closed, and no longer watching
    EventsCsv(const EventsCsv&) = delete;
    EventsCsv& operator=(const EventsCsv&) = delete;

    // The folder made, the file created with the stage's header, and the
    // stage watched; false with the error line when it cannot be.
    bool Open(Stage* stage, const std::string& out_dir, std::string* error);
    void Flush();  // nothing once closed
    // No longer watching; false with the error line when a line written did
    // not reach the file.
    bool Close(std::string* error);
    const std::string& path() const { return path_; }

    void Sent(const Stage& stage, const PlacedKeyEvent& sent) override;

private:
    Stage* stage_ = nullptr;
    FILE* file_ = nullptr;
    std::string path_;
};
