/*
 * Decides when changed files have held still for one poll.
 */
#include "gauge_host/live_rules/reload_watch.h"

bool ReloadWatch::Settled(const FileStamps& now, std::string* changed)
{
    // If the files match the last build, or are still changing since the last poll, this poll is
    // remembered and nothing happens.
    if (now == tried_ || now != settling_) {
        settling_ = now;
        return false;
    }
    for (const auto& [path, stamp] : now) {
        const auto tried = tried_.find(path);
        // A path missing from tried_ counts as changed.
        if (tried == tried_.end() || tried->second != stamp) {
            *changed = path;
            break;
        }
    }
    return true;
}
