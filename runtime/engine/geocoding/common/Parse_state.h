#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Candidate;
class Variant;

// What a running parse shows to the values and match methods it evaluates:
// the candidates of its named searches and the parts that a grammar element
// matched. The parser implements it; the layers below it read through it.
class Parse_state
{
public:
    virtual ~Parse_state() = default;

    // The candidates found so far by the named search, in its order; false
    // when the parse knows no search of that name. `second_mode` is the
    // lookup asked for with two leading dots.
    virtual bool named_search_candidates(
        const std::string& name, bool second_mode, std::vector<std::shared_ptr<Candidate>>& candidates)
        = 0;
    // The value of the `part`-th part (from 1) matched by the grammar element
    // at `element_position`; false when there is no such part.
    virtual bool element_part_value(std::int32_t element_position, std::int32_t part, Variant& value) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
