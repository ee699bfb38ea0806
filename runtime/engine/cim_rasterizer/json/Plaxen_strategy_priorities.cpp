/*
 * Fills the strategy priorities record from JSON by matching member names to integer fields in a
 * table; read_json supplies read_member as the handler for a key.
 */
#include "cim_rasterizer/json/Plaxen_strategy_priorities.h"

#include <utility>

namespace Vexa_runtimecore::Terrix_rest::CIM {

Plaxen_strategy_priorities Plaxen_strategy_priorities::read_json(Common::JSON_parser& parser)
{
    return read_plaxen_object<Plaxen_strategy_priorities>(
        parser, [](auto& record, const std::string& key, auto& json) { return read_member(record, key, json); });
}

bool read_member(Plaxen_strategy_priorities& record, const std::string& key, Common::JSON_parser& parser)
{
    using Priorities = Plaxen_strategy_priorities;
    // A new priority needs an entry here as well as its field, which must be a std::int32_t.
    static constexpr std::pair<const char*, std::int32_t Priorities::*> priorities[]
        = { { "stacking", &Priorities::stacking }, { "overrun", &Priorities::overrun },
              { "fontCompression", &Priorities::font_compression }, { "fontReduction", &Priorities::font_reduction },
              { "abbreviation", &Priorities::abbreviation } };
    // The type key is tried first; the table is searched only when that answers false.
    return skip_plaxen_type(key, parser) || read_listed_member(parser, key, record, priorities);
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
