#pragma once

#include <functional>
#include <iosfwd>
#include <string>

// The frame of the data suites over the peer's XML case files: each suite
// is a program given one folder, whose every geometry text (the <a> and <b>
// operands of the cases) it checks once.

struct Corpus_text
{
    std::string text;
    std::string where; // file:line of its first use
};

// Answers an empty text when the geometry text passed, else what failed; a
// text that cannot take part sets skip to the reason instead.
using Corpus_check = std::function<std::string(const Corpus_text& text, std::string& skip)>;

// Reads the XML case files below the folder named by the one argument and
// checks every distinct text in file order. Prints each failure, a count
// per skip reason, the notes, and last "N passed, M failed, K skipped".
// Returns 0, 1 when a text failed, 2 when the folder could not be read.
int run_corpus(int argc, char** argv, const char* program, const Corpus_check& check,
    const std::function<void(std::ostream&)>& notes = {});
