#pragma once

#include "geocoding/common/Plugin_method.h"
#include "geocoding/methods/Spelling_comparer.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// "CalculateScore"(first, second): the similarity of the two texts, upper
// case, by the spelling comparer configured from the character table named
// by "CharacterTable" at "SpellingSensitivity"; "CompareMode" "TryIntegers"
// compares texts that begin with integers as integers.
class Plugin_calculate_score : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

protected:
    // The two argument texts, upper case, and the mask of fixed characters
    // when an argument carries per-character flags; then the whole score.
    double score_whole_texts(Value_buffer& arguments);

    Spelling_comparer comparer;
    std::u16string first_text;
    std::u16string second_text;

private:
    std::vector<std::uint8_t> fixed_mask_;
    bool has_mask_ = false;
};

} // namespace Vexa_runtimecore::Geocoding
