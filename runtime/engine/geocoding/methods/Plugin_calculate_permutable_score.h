#pragma once

#include "geocoding/methods/Plugin_calculate_score.h"

namespace Vexa_runtimecore::Geocoding {

// "CalculatePermutableScore": the larger of the whole texts' score and a
// score of their words matched in any order, each word of the first text to
// the best remaining word of the second.
class Plugin_calculate_permutable_score final : public Plugin_calculate_score
{
public:
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
};

} // namespace Vexa_runtimecore::Geocoding
