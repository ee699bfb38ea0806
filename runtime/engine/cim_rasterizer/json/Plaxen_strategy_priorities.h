#pragma once

#include "cim_rasterizer/json/plaxen_json_reading.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Terrix_rest::CIM {

// The order in which the engine tries its ways of fitting a label.
struct Plaxen_strategy_priorities
{
    // As Plaxen_internal_zone_priorities::read_json.
    static Plaxen_strategy_priorities read_json(Common::JSON_parser& parser);

    std::int32_t stacking = 1;
    std::int32_t overrun = 2;
    std::int32_t font_compression = 3;
    std::int32_t font_reduction = 4;
    std::int32_t abbreviation = 5;
    Plaxen_extra_properties extra_properties;
};

// As the member reader of the internal zone priorities.
bool read_member(Plaxen_strategy_priorities& record, const std::string& key, Common::JSON_parser& parser);

} // namespace Vexa_runtimecore::Terrix_rest::CIM
