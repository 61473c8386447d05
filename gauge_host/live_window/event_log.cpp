/*
 * Gathers the key events a stage sends into a list box and, when a file is open, into a CSV file.
 * Sent only queues the line and writes to the file, since it runs during a module's call; Show
 * later moves the queued lines into the list and flushes the file. The queue and the list are each
 * capped at MaxLines, losing the oldest first.
 */
#include "gauge_host/live_window/event_log.h"

#include "common/file_bytes.h"

namespace {

// Enough for hours of events; past it the oldest lines go.
constexpr int MaxLines = 10000;

}  // namespace

EventLog::~EventLog()
{
    if (file_)
        fclose(file_);
}

bool EventLog::OpenFile(const std::string& path, const Stage& stage, std::string* error)
{
    file_ = OpenForWriting(path, FileKind::Text, error);
    if (!file_) {
        *error = "--log: " + *error;
        return false;
    }
    // The header is flushed at once, so a reader of the file sees the columns before any event.
    fputs(EventCsvHeaderOf(stage), file_);
    fflush(file_);
    return true;
}

HWND EventLog::Create(HWND parent, int id, HFONT font)
{
    list_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, 0,
                            0, 0, 0, parent, HMENU(INT_PTR(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(list_, WM_SETFONT, WPARAM(font), FALSE);
    return list_;
}

void EventLog::Sent(const Stage& stage, const PlacedKeyEvent& sent)
{
    // Listed at the next Show, outside the module's call.
    if (unshown_.size() == MaxLines)
        unshown_.pop_front();
    unshown_.push_back(KeyEventColumns(sent.event, stage.key(sent.placement)));
    if (file_)
        fputs(EventCsvLineOf(stage, sent).c_str(), file_);
}

void EventLog::Show()
{
    for (const std::string& line : unshown_)
        AddLine(line);
    unshown_.clear();
    if (file_)
        fflush(file_);  // read while the window runs: by a person tailing it, or by a test
}

void EventLog::StartOver(const std::string& note)
{
    // Pending lines are listed first, so the separator falls after the old stage's events.
    Show();
    AddLine("--- " + note);
}

void EventLog::AddLine(const std::string& line)
{
    // The list is unsorted and LB_ADDSTRING appends, so index 0 is always the oldest line.
    if (SendMessageA(list_, LB_GETCOUNT, 0, 0) >= MaxLines)
        SendMessageA(list_, LB_DELETESTRING, 0, 0);
    const LRESULT index = SendMessageA(list_, LB_ADDSTRING, 0, LPARAM(line.c_str()));
    // Scrolling to the new line keeps the newest event in view.
    SendMessageA(list_, LB_SETTOPINDEX, WPARAM(index), 0);
}

std::string EventLogHeading(const Stage& stage)
{
    return stage.gauge_alone() ? KeyEventColumnsHeading : PanelKeyEventColumnsHeading;
}
