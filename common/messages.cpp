/*
 * Each message goes out as one line with the "gauge-host: " prefix, passed through PrintableLine
 * and flushed at once. Refuse splits a message with NextLine and sends each line through SayError.
 */
#include "common/messages.h"

#include <stdio.h>

#include "common/exit_status.h"
#include "common/text_format.h"

namespace {

void PrintLine(FILE* out, const std::string& line)
{
    fprintf(out, "%s\n", PrintableLine(line).c_str());
    fflush(out);
}

}  // namespace

void Say(const std::string& message) { PrintLine(stdout, "gauge-host: " + message); }

void SayError(const std::string& message) { PrintLine(stderr, "gauge-host: " + message); }

int Refuse(const std::string& message)
{
    // The at == 0 test lets an empty message into the loop as well, so even that prints one
    // prefixed line.
    for (size_t at = 0; at < message.size() || at == 0;)
        SayError(std::string(NextLine(message, &at)));
    return ExitBadInput;
}

void Warn(const std::string& message) { PrintLine(stderr, "gauge-host: warning: " + message); }
