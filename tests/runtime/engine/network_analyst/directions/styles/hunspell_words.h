#pragma once

// The words of texts as hunspell reads them with one of its dictionaries
// (hunspell -a, the pipe mode, which answers every word: known, or unknown
// with or without suggestions).

#include <cstddef>
#include <string>
#include <vector>

namespace hunspell_words {

struct Spelling
{
    std::size_t words = 0;
    // In the order met, repeated as often as met.
    std::vector<std::string> unknown;
};

// Fails with a runtime error when hunspell cannot be run or lacks the
// dictionary (Debian's hunspell-* packages, scripts/install-deps).
Spelling spelling_of(const std::vector<std::string>& texts, const std::string& dictionary);

} // namespace hunspell_words
