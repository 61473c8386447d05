// gauge-host's own lines: each with its prefix, on its stream, shown
// safely; a refusal of several lines a line each, and the bad-input status.
#include <gtest/gtest.h>

#include "common/exit_status.h"
#include "common/messages.h"

namespace {

TEST(Messages, EachLineHasItsPrefixAndShowsNothingHidden)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Refuse("panel.cfg:3: no such gauge\npanel.cfg:4: \x1B[2J"), ExitBadInput);
    Warn("two\nlines stay one");
    SayError("reload failed");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "gauge-host: panel.cfg:3: no such gauge\n"
              "gauge-host: panel.cfg:4: \\x1B[2J\n"
              "gauge-host: warning: two\\x0Alines stay one\n"
              "gauge-host: reload failed\n");

    ::testing::internal::CaptureStdout();
    Say("recorded the session in s.scenario");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "gauge-host: recorded the session in s.scenario\n");
}

}  // namespace
