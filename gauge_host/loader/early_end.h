// early_end.h: the one way a run ends before its time. Whatever ends it --
// a fault, a call into the module that never returns, a broken stack, an
// overflowed one, the host out of memory, Ctrl+C -- ends it here: the
// writer the run registered writes what there is (the events so far), one
// line says why and where they are, and the process exits at once,
// running no more of the module.
//
// Usage:
//   EndRunsEarlyOnFaultsAndInterrupts();  // once, first thing in main
//   EarlyEndWriter events([&](const std::string& why) { ...write...; return "events so far in " + path; });
//   ...
//   EndRun("MODULE: the update routine did not return within 5 s", ExitBadInput);
//   // gauge-host: MODULE: the update routine ...: the run stops; events so far in PATH
//
// An end runs on the run's own thread, or on another thread while the
// run's thread is suspended, so the writer reads the run's data as it
// stands. Ctrl+C ends the run at its next call into the module, where its
// data is whole, or after a second wherever it is.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "common/exit_status.h"

// What a run writes when it ends early, given the line that says why;
// returns the words the line ends with ("events so far in PATH", or why
// they could not be written; "" for none). Registered while it lives, one
// at a time.
class EarlyEndWriter {
public:
    explicit EarlyEndWriter(std::function<std::string(const std::string& why)> write);
    ~EarlyEndWriter();
    EarlyEndWriter(const EarlyEndWriter&) = delete;
    EarlyEndWriter& operator=(const EarlyEndWriter&) = delete;

    std::string Write(const std::string& why) const { return write_(why); }

private:
    std::function<std::string(const std::string& why)> write_;
};

// Ends the run: the writer, then "gauge-host: LINE: the run stops[; WRITTEN]"
// on stderr, then exit with status. Returns false, doing nothing, when an
// end is already under way on another thread; the caller lets that one run.
bool EndEarly(const std::string& line, int status);

// EndEarly that does not return. From a thread other than the run's (a
// module's), the run's thread is stopped where it is first.
[[noreturn]] void EndRun(const std::string& line, int status);

// An end is under way: the host's own, which nothing may stop.
bool EndUnderWay();

// Ctrl+C asked to end the run: ends it now (the caller is at a safe moment).
void EndRunIfInterrupted();

// "exception 0xC0000005 (access violation) at 0x6BC41234 in fixture.gau"
// ("in fixture.gau (unloaded)" for a module gone since); a C++ exception
// as Visual C++ throws it is named so.
std::string DescribeFault(const EXCEPTION_RECORD& fault);
// Where the faulting instruction is: "at 0x6BC41234 in fixture.gau"
std::string FaultPlace(const EXCEPTION_RECORD& fault);

// From the calling thread on (the run's): a fault nothing handles ends the
// run with DescribeFault's line and ExitBadInput (on a thread a module
// started, "MODULE: a thread it started at ADDR raised ..."), operator new
// out of memory and a C++ exception nothing catches with "out of memory"
// (bad_alloc, length_error) or its words and ExitBadInput, Ctrl+C with "interrupted" and ExitInterrupted. A fault on the module's stack first goes back to the
// host's (module_stack.h).
void EndRunsEarlyOnFaultsAndInterrupts();
