#pragma once

#include "cim_rasterizer/json/plaxen_json_reading.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Terrix_rest::CIM {

// How labels turn by an attribute's angle.
struct Plaxen_rotation_properties
{
    // As Plaxen_internal_zone_priorities::read_json.
    static Plaxen_rotation_properties read_json(Common::JSON_parser& parser);

    bool enable = false;
    // "Geographic" 0, "Arithmetic" 1, "Radians" 2, "AV3" 3.
    std::int32_t rotation_type = 1;
    std::string rotation_field;
    bool perpendicular_to_angle = false;
    bool align_label_to_angle = false;
    // "Straight" 0, "Horizontal" 1, "Perpendicular" 2.
    std::int32_t alignment_type = 0;
    std::int32_t additional_angle = 0;
    Plaxen_extra_properties extra_properties;
};

// As the member reader of the internal zone priorities; the two types are
// read from their literals, any other text giving 0.
bool read_member(Plaxen_rotation_properties& record, const std::string& key, Common::JSON_parser& parser);

} // namespace Vexa_runtimecore::Terrix_rest::CIM
