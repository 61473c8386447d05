// @FILE on the command line: the file's lines stand for the arguments, as
// they are, wherever the word is; and the one line for a file that cannot
// be read or is too large.
#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <string>
#include <vector>

#include "gauge_host/command_line/argument_files.h"
#include "gauge_host/command_line/command_line.h"
#include "tests/common/temp_folder.h"

namespace {

// Each test gets its own TempFolder, so every file written here is removed when the test ends.
class ArgumentFiles : public testing::Test {
protected:
    TempFolder temp;

    // Writes the text in binary, so CR LF and CR stay as written, and returns the path. The
    // unnamed ofstream is closed at the end of its statement, before the file is read.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(temp.PathOf(name), std::ios::binary) << text;
        return temp.PathOf(name);
    }
    // The word that stands for a file of these lines.
    std::string AtFile(const std::string& name, const std::string& text)
    {
        std::string word = "@";  // built up: GCC 12 warns falsely of "@" + a call's result
        return word += Write(name, text);
    }

    // argv[0] is the program name, as a real argv holds it. The pointers point into given's
    // strings, which live until the call returns.
    bool Expand(std::vector<std::string> given, std::vector<std::string>* words, std::string* error)
    {
        std::vector<const char*> argv = {"gauge-host"};
        for (const std::string& word : given)
            argv.push_back(word.c_str());
        return ExpandArgumentFiles(int(argv.size()), argv.data(), words, error);
    }
};

// The file begins with a byte order mark and ends its lines in CR LF, LF and CR alone. Each line
// becomes one word with its spaces kept, the empty line gives no word, and "@inner.txt" inside a
// line is not expanded. A lone "@" and "x@y" after the file pass through unchanged.
TEST_F(ArgumentFiles, LinesStandForTheWordAsTheyAre)
{
    const std::string file = Write("args.txt", "\xEF\xBB\xBFrun\r\nmy module.gau\n\n  spaced  \rlast @inner.txt");
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(Expand({"@" + file, "--scale", "2", "@", "x@y"}, &words, &error)) << error;
    EXPECT_EQ(words, (std::vector<std::string>{"run", "my module.gau", "  spaced  ", "last @inner.txt", "--scale", "2",
                                               "@", "x@y"}));
}

// ParseCommandLine expands @ files itself. The first case reads a whole command from a file, with
// an option after it. The second has a file of options in the middle, where "--click=1" and "2"
// give X and Y.
TEST_F(ArgumentFiles, ACommandLineFromFiles)
{
    const std::string run = AtFile("run.txt", "run\nm.gau\ns.scenario\n--out\nout dir\n");
    Options options;
    std::string error;
    const char* whole[] = {"gauge-host", run.c_str(), "--strict"};
    ASSERT_TRUE(ParseCommandLine(3, whole, &options, &error)) << error;
    EXPECT_EQ(options.command, Options::Run);
    EXPECT_EQ(options.scenarios, std::vector<std::string>{"s.scenario"});
    EXPECT_EQ(options.out_dir, "out dir");
    EXPECT_TRUE(options.strict);

    const std::string steps = AtFile("steps.txt", "--var\n558\n0.4\n--click=1\n2\n");
    const char* part[] = {"gauge-host", "snapshot", "m.gau", steps.c_str(), "o.png"};
    ASSERT_TRUE(ParseCommandLine(5, part, &options, &error)) << error;
    EXPECT_EQ(options.png, "o.png");
    EXPECT_EQ(options.steps.size(), 2u);
}

// The limit is inclusive: exactly MaxArgumentFileBytes bytes expands, one byte more fails. Each
// message starts with the word as given, and a missing file carries the system's reason.
TEST_F(ArgumentFiles, FilesThatCannotServeSayWhy)
{
    const std::string large = Write("large.txt", std::string(MaxArgumentFileBytes + 1, 'a'));
    const std::string fits = Write("fits.txt", std::string(MaxArgumentFileBytes, 'a'));
    const std::string none = temp.PathOf("none.txt");
    const struct {
        std::string word, error;
    } cases[] = {
        {"@" + none, "@" + none + ": cannot read the file of arguments: No such file or directory"},
        {"@" + large, "@" + large + ": cannot read the file of arguments: larger than 1 MiB"},
        {"@" + fits, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        // Expand must succeed exactly when no error is expected, and the error must then stay
        // empty.
        EXPECT_EQ(Expand({c.word}, &words, &error), c.error.empty()) << c.word;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
