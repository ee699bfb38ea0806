#pragma once

#include "cim_rasterizer/json/plaxen_json_reading.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Terrix_rest::CIM {

// The priorities of the nine positions inside a polygon.
struct Plaxen_internal_zone_priorities
{
    // As Plaxen_offset_along_line_properties::read_json, its members read by
    // read_member.
    static Plaxen_internal_zone_priorities read_json(Common::JSON_parser& parser);

    std::int32_t above_left = 0;
    std::int32_t above_center = 0;
    std::int32_t above_right = 0;
    std::int32_t center_right = 0;
    std::int32_t below_right = 0;
    std::int32_t below_center = 0;
    std::int32_t below_left = 0;
    std::int32_t center_left = 0;
    std::int32_t center = 1;
    Plaxen_extra_properties extra_properties;
};

// The value at the current token into the field of the key; false for a key
// the record does not have ("type" it accepts and ignores).
bool read_member(Plaxen_internal_zone_priorities& record, const std::string& key, Common::JSON_parser& parser);

} // namespace Vexa_runtimecore::Terrix_rest::CIM
