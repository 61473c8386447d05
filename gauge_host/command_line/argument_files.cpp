/*
 * Expands each @FILE word of a command line into the non-empty lines of that file, read whole up
 * to MaxArgumentFileBytes. Every other word is kept as it is and in its place.
 */
#include "gauge_host/command_line/argument_files.h"

#include <stdint.h>

#include <string_view>

#include "common/file_bytes.h"
#include "common/set_error.h"
#include "common/text_format.h"

namespace {

bool ReadArgumentFile(const std::string& path, std::vector<std::string>* words, std::string* error)
{
    std::vector<uint8_t> bytes;
    std::string why;
    // One file that cannot be read stops the whole expansion, and the message names that file with
    // its @.
    if (!ReadFileBytes(path, MaxArgumentFileBytes, &bytes, &why))
        return SetError(error, "@" + path + ": cannot read the file of arguments: " + why);
    for (const std::string_view line : TextLines({reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
        if (!line.empty())
            words->emplace_back(line);
    return true;
}

}  // namespace

bool ExpandArgumentFiles(int argc, const char* const* argv, std::vector<std::string>* words, std::string* error)
{
    // The output is cleared first, so it holds only this call's words; on failure it keeps those
    // gathered before the bad file.
    words->clear();
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // A lone "@" is shorter than two characters, so it passes through as an ordinary word.
        if (word.size() < 2 || word[0] != '@')
            words->push_back(word);
        else if (!ReadArgumentFile(word.substr(1), words, error))
            return false;
    }
    return true;
}
