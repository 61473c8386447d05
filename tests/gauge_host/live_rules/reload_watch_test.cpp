// When the live window makes its stage anew: only once a changed file has
// stayed the same from one poll to the next, naming the file that changed.
#include <gtest/gtest.h>

#include <vector>

#include "gauge_host/live_rules/reload_watch.h"

namespace {

// A stamp of a file that is there; the "removed" case uses a value-initialised {} instead, whose
// first field is false.
FileStamp Written(uint64_t time, uint64_t size = 100) { return {true, time, size}; }

// Each case starts from the stamps in made and lists, poll by poll, the file Settled should name.
// A change settles only on the poll where it matches the poll before: in "still being written" the
// size goes 50, then 80, then the time moves to 3 with size 100, and only the fourth poll, the
// first to repeat the third, settles.
TEST(ReloadWatch, SettledOnceAChangeHoldsForAPoll)
{
    // The baseline: both files written at time 1 with 100 bytes.
    const FileStamps made = {{"gauge.gau", Written(1)}, {"panel.cfg", Written(1)}};
    const struct {
        const char* name;
        std::vector<FileStamps> polls;
        std::vector<const char*> settled;  // after each poll: the file named, or null for none
    } cases[] = {
        {"unchanged", {made, made}, {nullptr, nullptr}},
        {"changed, then the same",
         {{{"gauge.gau", Written(2)}, {"panel.cfg", Written(1)}}, {{"gauge.gau", Written(2)}, {"panel.cfg", Written(1)}}},
         {nullptr, "gauge.gau"}},
        {"still being written",
         {{{"gauge.gau", Written(2, 50)}, {"panel.cfg", Written(1)}},
          {{"gauge.gau", Written(2, 80)}, {"panel.cfg", Written(1)}},
          {{"gauge.gau", Written(3, 100)}, {"panel.cfg", Written(1)}},
          {{"gauge.gau", Written(3, 100)}, {"panel.cfg", Written(1)}}},
         {nullptr, nullptr, nullptr, "gauge.gau"}},
        {"changed back before it settled",
         {{{"gauge.gau", Written(2)}, {"panel.cfg", Written(1)}}, made, made},
         {nullptr, nullptr, nullptr}},
        {"the second file",
         {{{"gauge.gau", Written(1)}, {"panel.cfg", Written(2)}}, {{"gauge.gau", Written(1)}, {"panel.cfg", Written(2)}}},
         {nullptr, "panel.cfg"}},
        {"removed", {{{"gauge.gau", {}}, {"panel.cfg", Written(1)}}, {{"gauge.gau", {}}, {"panel.cfg", Written(1)}}},
         {nullptr, "gauge.gau"}},
    };
    // A fresh watch for each case, so no change pending from an earlier case can settle here.
    for (const auto& c : cases) {
        ReloadWatch watch;
        watch.Watch(made);
        ASSERT_EQ(watch.watched(), made);
        for (size_t i = 0; i < c.polls.size(); ++i) {
            std::string changed;
            // Settled's result must match whether a name is expected, and changed must stay empty
            // whenever it returns false.
            EXPECT_EQ(watch.Settled(c.polls[i], &changed), c.settled[i] != nullptr) << c.name << ", poll " << i;
            EXPECT_EQ(changed, c.settled[i] ? c.settled[i] : "") << c.name << ", poll " << i;
        }
    }
}

// Watch replaces the baseline as a whole, so what was pending against the old files is gone after
// it.
TEST(ReloadWatch, WatchStartsOverFromTheNewFiles)
{
    ReloadWatch watch;
    watch.Watch({{"gauge.gau", Written(1)}});
    const FileStamps now = {{"gauge.gau", Written(2)}};
    std::string changed;
    ASSERT_FALSE(watch.Settled(now, &changed));
    // The change to time 2 is seen on the first poll and holds on the second, so the second
    // settles.
    ASSERT_TRUE(watch.Settled(now, &changed));
    // After the build: the files it was made of, one more now.
    const FileStamps rebuilt = {{"gauge.gau", Written(2)}, {"other.gau", Written(5)}};
    // The new baseline already holds the rebuilt stamps, so polling them again is no change at
    // all.
    watch.Watch(rebuilt);
    EXPECT_EQ(watch.watched(), rebuilt);
    EXPECT_FALSE(watch.Settled(rebuilt, &changed)) << "nothing changed since the build";
    // A second false poll shows no change from before the rebuild was left to settle.
    EXPECT_FALSE(watch.Settled(rebuilt, &changed));
}

}  // namespace
