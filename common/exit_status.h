// exit_status.h: what gauge-host's commands return to the shell.
#pragma once

enum ExitStatus {
    ExitOk = 0,
    ExitFailed = 1,    // ran, and an expectation did not hold
    ExitBadInput = 2,  // could not run: bad options, scenario or module, or a module that faulted or hung
    ExitInterrupted = 130,  // Ctrl+C, as a shell reports a program that SIGINT stopped
};
