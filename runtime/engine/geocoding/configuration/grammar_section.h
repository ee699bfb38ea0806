#pragma once

namespace Vexa_runtimecore::Geocoding {

struct Configuration_contents;
struct Configuration_loading;

// The grammar (section 5): its symbols with their alternatives, elements and
// actions, the symbols its elements make, and the weights normalised.
void read_grammar(Configuration_loading& loading);
// "TERMINATOR", which matches only at the end of the text, and "$TEXT",
// whose one alternative is a root symbol to be chosen and then the end.
void build_built_in_symbols(Configuration_contents& contents);

} // namespace Vexa_runtimecore::Geocoding
