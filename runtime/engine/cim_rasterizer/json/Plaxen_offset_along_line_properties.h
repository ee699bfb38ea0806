#pragma once

#include "cim_rasterizer/json/plaxen_enumerations.h"
#include "cim_rasterizer/json/plaxen_json_reading.h"

#include <string>

namespace Vexa_runtimecore::Terrix_rest::CIM {

// Where along a line a label goes ("offsetAlongLineProperties").
struct Plaxen_offset_along_line_properties
{
    // The record of the object at the parser (or at its first token), from
    // the defaults below; the parser ends on the closing brace.
    static Plaxen_offset_along_line_properties read_json(Common::JSON_parser& parser);
    // The value at the current token into the field of the key; false for a
    // key this record does not have ("type" it accepts and ignores).
    bool read_property(const std::string& key, Common::JSON_parser& parser);

    Plaxen_offset_along_line_method placement_method = Plaxen_offset_along_line_method::best_position_along_line;
    Plaxen_label_anchor_point label_anchor_point = Plaxen_label_anchor_point::center_of_label;
    double distance = 0.0;
    double tolerance = 0.0;
    Plaxen_unit distance_unit = Plaxen_unit::percentage;
    bool use_line_direction = true;
    Plaxen_extra_properties extra_properties;
};

} // namespace Vexa_runtimecore::Terrix_rest::CIM
