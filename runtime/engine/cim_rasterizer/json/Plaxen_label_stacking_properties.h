#pragma once

#include "cim_rasterizer/json/Plaxen_stacking_separator.h"
#include "cim_rasterizer/json/plaxen_json_reading.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Terrix_rest::CIM {

// How a long label is stacked onto several lines.
struct Plaxen_label_stacking_properties
{
    // As Plaxen_internal_zone_priorities::read_json.
    static Plaxen_label_stacking_properties read_json(Common::JSON_parser& parser);

    // "ChooseBest" 0, "ConstrainLeftOrRight" 1, "ConstrainLeft" 2,
    // "ConstrainRight" 3, "ConstrainCenter" 4.
    std::int32_t stack_alignment = 0;
    std::int32_t maximum_number_of_lines = 3;
    std::int32_t minimum_number_of_chars_per_line = 3;
    std::int32_t maximum_number_of_chars_per_line = 24;
    std::vector<Plaxen_stacking_separator> separators;
    Plaxen_extra_properties extra_properties;
};

// As the member reader of the internal zone priorities. "separators" must
// be null (the list stays) or an array (else
// JSON_object_expecting_start_array_exception, 6021); its objects replace
// the list when there is at least one, null elements being passed over.
bool read_member(Plaxen_label_stacking_properties& record, const std::string& key, Common::JSON_parser& parser);

} // namespace Vexa_runtimecore::Terrix_rest::CIM
