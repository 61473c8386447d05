// messages.h: gauge-host's own lines to its user, "gauge-host: MESSAGE",
// shown safely (PrintableLine, text_format.h) and flushed at once: the
// live window runs on after them.
//   if (!ReadPanelConfig(path, &panel, &error)) return Refuse(error);  // exit 2
//   Warn(problem);                           // "gauge-host: warning: ..."
//   Say("recorded the session in " + path);  // what a command did, on stdout
//   SayError("reload failed: " + error);     // a failure the window outlives
#pragma once

#include <string>

// On stdout.
void Say(const std::string& message);
// On stderr.
void SayError(const std::string& message);
// On stderr, each line of a message of several so; returns the bad-input
// exit status.
int Refuse(const std::string& message);
// "gauge-host: warning: MESSAGE" on stderr.
void Warn(const std::string& message);
