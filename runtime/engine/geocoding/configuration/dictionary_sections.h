#pragma once

namespace Vexa_runtimecore::Geocoding {

struct Configuration_loading;

// The synonym dictionaries (section 4), each group enumerated into its trie.
void read_synonym_dictionaries(Configuration_loading& loading);
// Each symbol's synonym dictionary as its variants source.
void attach_variants_sources(Configuration_loading& loading);
// A trie of its phrases for every terminal symbol, searched with a strategy
// over its character table when it names one.
void build_terminal_dictionaries(Configuration_loading& loading);

} // namespace Vexa_runtimecore::Geocoding
