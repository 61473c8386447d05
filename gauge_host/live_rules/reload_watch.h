// reload_watch.h: when the live window makes its stage anew -- once a file
// the stage was made of has changed and then stayed the same from one poll
// to the next, so that a file still being written is left alone.
//
// Usage:
//   ReloadWatch watch;
//   watch.Watch(stamps);                    // the files as the stage was made of them
//   now: a stamp for each path of watch.watched(), as the files are now
//   if (watch.Settled(now, &changed)) ...  // make the stage anew, then Watch what it was made of
#pragma once

#include <stdint.h>

#include <map>
#include <string>

// A file as a poll sees it.
struct FileStamp {
    bool exists = false;
    uint64_t written = 0;  // its last write's time, as the platform counts it
    uint64_t size = 0;
    bool operator==(const FileStamp& other) const = default;
};
using FileStamps = std::map<std::string, FileStamp>;

class ReloadWatch {
public:
    void Watch(const FileStamps& files) { tried_ = settling_ = files; }
    const FileStamps& watched() const { return tried_; }
    // True, with the path of the first file that changed, once the files
    // now differ from those watched and are as they were at the last poll.
    bool Settled(const FileStamps& now, std::string* changed);

private:
    FileStamps tried_;  // the files as they were at the last build, good or bad
    FileStamps settling_;  // as they were at the last poll, while they differ from tried_
};
