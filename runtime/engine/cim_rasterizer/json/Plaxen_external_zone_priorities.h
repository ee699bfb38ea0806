#pragma once

#include "cim_rasterizer/json/plaxen_json_reading.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Terrix_rest::CIM {

// The priorities of the eight zones around a point or outside a polygon.
struct Plaxen_external_zone_priorities
{
    // As Plaxen_offset_along_line_properties::read_json.
    static Plaxen_external_zone_priorities read_json(Common::JSON_parser& parser);
    bool read_property(const std::string& key, Common::JSON_parser& parser);

    std::int32_t above_left = 4;
    std::int32_t above_center = 2;
    std::int32_t above_right = 1;
    std::int32_t center_right = 3;
    std::int32_t below_right = 5;
    std::int32_t below_center = 7;
    std::int32_t below_left = 8;
    std::int32_t center_left = 6;
    Plaxen_extra_properties extra_properties;
};

} // namespace Vexa_runtimecore::Terrix_rest::CIM
