/*
 * Writes a run's key events as CSV: Open writes the stage's header and watches the stage, each
 * Sent appends one line, and Close stops watching before finishing the file.
 */
#include "gauge_host/scenario/events_csv.h"

#include "common/file_bytes.h"
#include "common/paths.h"

EventsCsv::~EventsCsv()
{
    std::string ignored;
    Close(&ignored);
}

bool EventsCsv::Open(Stage* stage, const std::string& out_dir, std::string* error)
{
    path_ = PathIn(out_dir, "events.csv");
    if (!MakeFolder(out_dir, error) || !(file_ = OpenForWriting(path_, FileKind::Text, error)))
        return false;
    fputs(EventCsvHeaderOf(*stage), file_);
    fflush(file_);
    stage_ = stage;
    // The stage is watched only once the header is written and flushed, so no event line can come
    // before it.
    stage_->Watch(this);
    return true;
}

void EventsCsv::Flush()
{
    if (file_)
        fflush(file_);
}

bool EventsCsv::Close(std::string* error)
{
    if (stage_)
        stage_->Unwatch(this);
    stage_ = nullptr;
    if (!file_)
        return true;
    FILE* file = file_;
    file_ = nullptr;
    return FinishWriting(file, path_, error);
}

void EventsCsv::Sent(const Stage& stage, const PlacedKeyEvent& sent)
{
    fputs(EventCsvLineOf(stage, sent).c_str(), file_);
}
