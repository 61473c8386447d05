// argument_files.h: @FILE on a command line -- the file's lines are the
// arguments in its place, one a line, as they are: a path with spaces needs
// no quotes. Blank lines are skipped; a word read from a file is never
// itself opened as one. This is how a command line longer than Windows
// takes (32,767 characters) gets through; the Linux launcher makes such a
// file by itself.
//
//   std::vector<std::string> words;
//   if (!ExpandArgumentFiles(argc, argv, &words, &error)) ...  // "@args.txt: cannot read ..."
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

constexpr size_t MaxArgumentFileBytes = size_t(1) << 20;

// argv's words after the program's name, each @FILE replaced by its lines.
bool ExpandArgumentFiles(int argc, const char* const* argv, std::vector<std::string>* words, std::string* error);
