#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Vexa_runtimecore::Geocoding {

struct Symbol;

// What one configuration load may enumerate over all its symbols: phrases,
// and code units of them, so the tries stay within memory. A grammar that
// yields more is refused as malformed rather than enumerated without end.
struct Phrase_budget
{
    std::size_t left = 1000000;
    std::size_t units_left = std::size_t { 1 } << 24;
};

// Receives each phrase with the outermost tag symbol on its path (none when
// the path holds none).
using Phrase_sink = std::function<void(const std::u16string& phrase, Symbol* tag)>;

// Every phrase of the start symbol's sub-grammar, depth first, the
// alternatives in list order: the literal texts of each path joined by single
// blanks. Throws std::runtime_error "Unexpected regular expression set for
// terminal symbol" for a pattern on the way, and
// Unsupported_file_format_exception for a symbol that reaches itself, a path
// too deep, a phrase longer than 4096 units or a spent budget.
void enumerate_phrases(Symbol& start, const Phrase_sink& sink, Phrase_budget& budget);

} // namespace Vexa_runtimecore::Geocoding
