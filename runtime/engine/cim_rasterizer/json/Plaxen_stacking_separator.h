#pragma once

#include "cim_rasterizer/json/plaxen_json_reading.h"

#include <string>

namespace Vexa_runtimecore::Terrix_rest::CIM {

// A text at which a stacked label may break onto a new line.
struct Plaxen_stacking_separator
{
    std::string separator;
    bool visible = false;
    bool split_forced = false;
    bool split_after = true;
    Plaxen_extra_properties extra_properties;
};

// As the member reader of the internal zone priorities.
bool read_member(Plaxen_stacking_separator& record, const std::string& key, Common::JSON_parser& parser);
// One separator object, from the defaults above.
Plaxen_stacking_separator read_stacking_separator(Common::JSON_parser& parser);

} // namespace Vexa_runtimecore::Terrix_rest::CIM
