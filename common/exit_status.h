// exit_status.h: what gauge-host's commands return to the shell.
#pragma once

enum ExitStatus {
    ExitOk = 0,
    // Ran, and what it checked did not hold: an expectation of a run (with
    // --strict, a scenario that holds none), or the panel configuration
    // describe read has problems.
    ExitFailed = 1,
    ExitBadInput = 2,  // could not run: bad options, scenario or module, or a module that faulted or hung
    ExitInterrupted = 130,  // Ctrl+C, as a shell reports a program that SIGINT stopped
};
