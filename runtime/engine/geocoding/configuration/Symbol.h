#pragma once

#include "geocoding/common/Charset.h"
#include "geocoding/common/Regular_expression.h"
#include "geocoding/common/Virtual_value.h"
#include "geocoding/configuration/Terminal_dictionary.h"
#include "geocoding/data/Virtual_row_impl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Candidate_formatter;
class Synonym_dictionary;
struct Symbol;

// Boundary modes of an element or alternative.
enum : std::uint8_t { boundary_inherit = 3 };

// What the end of an alternative produces: a value evaluated over a row of
// its own, and the candidate formatter of the match.
struct Grammar_action
{
    std::string name;
    std::unique_ptr<Virtual_row_impl> row;
    std::unique_ptr<Virtual_value> value; // hosted by the row
    Candidate_formatter* formatter = nullptr;
};

struct Grammar_element
{
    // The element's share of its alternative's score; for an input-field
    // element the index of the input field.
    double weight = 0.0;
    Symbol* symbol = nullptr;
    std::string search_name;
    std::uint8_t left_mode = boundary_inherit;
    std::uint8_t right_mode = boundary_inherit;
    std::unique_ptr<Charset> separator_class;
};

struct Grammar_alternative
{
    std::string name;
    bool enabled = true;
    bool needs_extent = false;
    bool has_threshold = false;
    // -1.0 stands for the locator's minimum match score.
    double threshold = 0.0;
    std::vector<Grammar_element> elements;
    std::unique_ptr<Grammar_action> action;
};

struct Symbol
{
    enum Kind : std::uint8_t { literal = 0, nonterminal = 1, input_field = 2 };

    std::string name;
    bool tag = false;
    bool terminal = false;
    bool dictionary = false;
    Kind kind = nonterminal;
    Symbol* linked_symbol = nullptr;
    std::unique_ptr<Terminal_dictionary> terminal_dictionary;
    std::int32_t id = -1;
    std::vector<std::unique_ptr<Grammar_alternative>> alternatives;
    std::u16string literal_text;
    std::unique_ptr<Regular_expression> expression;
    std::int32_t reference_field_index = -1;
    Synonym_dictionary* variants_source = nullptr;
};

} // namespace Vexa_runtimecore::Geocoding
