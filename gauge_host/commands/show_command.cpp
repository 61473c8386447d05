#include "gauge_host/commands/show_command.h"

#include <windows.h>

#include <commctrl.h>

#include "common/file_bytes.h"
#include "common/messages.h"
#include "common/windows_error.h"
#include "gauge_host/pictures/output_files.h"
#include "gauge_host/scenario/session_recorder.h"
#include "gauge_host/live_window/event_log.h"
#include "gauge_host/live_stage/live_stage.h"
#include "gauge_host/live_window/live_window.h"
#include "gauge_host/command_line/command_line.h"
#include "gauge_host/scenario/scenario_runner.h"

namespace {

HWND ShownWindow = nullptr;

// Ctrl+C in the console closes the window as its close box does, so the
// gauge is killed and the module freed, its copy deleted, not left behind.
BOOL WINAPI CloseOnBreak(DWORD signal)
{
    if (signal != CTRL_C_EVENT && signal != CTRL_BREAK_EVENT)
        return FALSE;
    PostMessageA(ShownWindow, WM_CLOSE, 0, 0);
    return TRUE;
}

void RunMessages(LiveWindow* window)
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        if (!window->HandleMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
}

// The session, as a scenario that replays it, written to --record's path
// anew: the file made at the start may be gone with its folder, and
// writing to it would then write nowhere, unnoticed.
int WriteRecording(SessionRecorder* recorder, LiveStage* live, const Options& options)
{
    std::string replay = "gauge-host run MODULE " + options.record;
    if (!live->stage().gauge_alone()) {
        replay = "gauge-host run " + options.stage.path + " " + options.record;
        if (!options.stage.window.empty())
            replay += " --window " + options.stage.window;
        if (!options.stage.gauges_folder.empty())
            replay += " --gauges " + options.stage.gauges_folder;
    }
    const std::string text = recorder->Finish(live->stage(), "# A session in gauge-host show: " + live->name() +
                                                                  " of " + options.stage.path + ".\n# Replay it with: " +
                                                                  replay + "\n\n");
    std::string error;
    if (!WriteFileBytes(options.record, text.data(), text.size(), &error))
        return Refuse("the session is not recorded: " + error);
    Say("recorded the session in " + options.record);
    return ExitOk;
}

}  // namespace

int ShowCommand(const Options& options, CallGate* gate)
{
    // The slider and the tooltip.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    gate->AbandonOnHang();  // the window stays, and says which call hung
    // Before the stage: they watch its key events until it is gone.
    EventLog log;
    SessionRecorder recorder;
    LiveStage live(gate, options);
    std::string error;
    if (!live.Open(&error))
        return Refuse(error);
    for (const std::string& problem : live.stage().problems())
        Warn(problem);
    if (!options.log.empty() && !log.OpenFile(options.log, live.stage(), &error))
        return Refuse(error);
    const bool recording = !options.record.empty();
    LiveWindow window(&live, &log, recording ? &recorder : nullptr);
    if (!window.Create(options.size))
        return Refuse("cannot open a window: " + WindowsErrorText(GetLastError()));
    // Made before the session, so a file that cannot be written is said
    // now, not once the session is lost.
    if (recording && (!MakeFolderOf(options.record, &error) || !WriteFileBytes(options.record, "", 0, &error)))
        return Refuse(error);
    ShownWindow = window.hwnd();
    SetConsoleCtrlHandler(CloseOnBreak, TRUE);
    if (!live.stage().gauge_alone())
        Say("showing " + live.name() + " of " + options.stage.path +
            "; it reloads when the panel, its background or a module changes; close the window to quit");
    else
        Say("showing " + live.name() + " of " + options.stage.path +
            "; it reloads when the file changes; close the window to quit");

    RunMessages(&window);
    const int status = recording ? WriteRecording(&recorder, &live, options) : ExitOk;
    live.Close();
    return live.stalled() ? ExitBadInput : status;
}
