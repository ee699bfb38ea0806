/*
 * Reads the priorities of the eight outer label zones from a JSON object, with read_plaxen_object
 * walking the members and read_property placing each one in the record.
 */
#include "cim_rasterizer/json/Plaxen_external_zone_priorities.h"

#include <utility>

namespace Vexa_runtimecore::Terrix_rest::CIM {

Plaxen_external_zone_priorities Plaxen_external_zone_priorities::read_json(Common::JSON_parser& parser)
{
    return read_plaxen_object<Plaxen_external_zone_priorities>(
        parser, [](auto& record, const std::string& key, auto& json) { return record.read_property(key, json); });
}

bool Plaxen_external_zone_priorities::read_property(const std::string& key, Common::JSON_parser& parser)
{
    using Zones = Plaxen_external_zone_priorities;
    // Each key is tied to its member, so the order of the pairs has no effect on the result. A
    // zone whose key is absent is not assigned here.
    static constexpr std::pair<const char*, std::int32_t Zones::*> zones[]
        = { { "aboveLeft", &Zones::above_left }, { "aboveCenter", &Zones::above_center },
              { "aboveRight", &Zones::above_right }, { "centerRight", &Zones::center_right },
              { "belowRight", &Zones::below_right }, { "belowCenter", &Zones::below_center },
              { "belowLeft", &Zones::below_left }, { "centerLeft", &Zones::center_left } };
    // The list is searched only if the key was not already taken as the type.
    return skip_plaxen_type(key, parser) || read_listed_member(parser, key, *this, zones);
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
