#pragma once

#include "geocoding/common/Plugin_method.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

struct Character_table;
class Property_set;
class Search_strategy_impl;
struct Symbol;

// The search properties a parser reads from its configuration, clamped.
struct Parser_search_properties
{
    // A search may stop early once it holds this many perfect candidates
    // and "MaxCandidates" candidates in all.
    std::int32_t max_perfect_candidates = 20;
    // The most candidates one request returns.
    std::int32_t max_candidates = 200;
    // Percent: the threshold of grammar elements whose own threshold is -1.
    double minimum_match_score = 90.0;
    // Percent: the spelling tolerance handed to every dictionary search.
    double spelling_sensitivity = 80.0;
};

// Reads "MaxPerfectCandidates", "MaxCandidates", "MinimumMatchScore" and
// "SpellingSensitivity" in that order; a count below 1 takes its default. A
// value that cannot be converted fails with the reader's conversion error.
Parser_search_properties read_parser_search_properties(Property_set& properties);

// Enables each alternative that names a property when the property is
// stored and reads true; an alternative naming none stays enabled.
void enable_alternatives(const std::vector<std::unique_ptr<Symbol>>& symbols, Property_set& properties);

// The table of that name, compared ignoring case; null when there is none.
const Character_table* find_character_table(const Character_tables& tables, const char* name);

// The parser's search strategy over the "default" and "scoring" tables, at level 0.
std::unique_ptr<Search_strategy_impl> make_parser_strategy(const Character_tables& tables);

} // namespace Vexa_runtimecore::Geocoding
