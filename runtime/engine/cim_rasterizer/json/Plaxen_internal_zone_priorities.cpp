/*
 * Reads the priorities of nine label zones, the eight around the edge and the center, from a JSON
 * object, with read_member called for the record's members.
 */
#include "cim_rasterizer/json/Plaxen_internal_zone_priorities.h"

#include <utility>

namespace Vexa_runtimecore::Terrix_rest::CIM {

Plaxen_internal_zone_priorities Plaxen_internal_zone_priorities::read_json(Common::JSON_parser& parser)
{
    return read_plaxen_object<Plaxen_internal_zone_priorities>(
        parser, [](auto& record, const std::string& key, auto& json) { return read_member(record, key, json); });
}

// A free function that fills the record it is given. True means that the key was taken, either as
// the type or as a listed zone; the list is not searched in the first case.
bool read_member(Plaxen_internal_zone_priorities& record, const std::string& key, Common::JSON_parser& parser)
{
    using Zones = Plaxen_internal_zone_priorities;
    // Unlike the external zones, this list also has "center".
    static constexpr std::pair<const char*, std::int32_t Zones::*> zones[] = { { "aboveLeft", &Zones::above_left },
        { "aboveCenter", &Zones::above_center }, { "aboveRight", &Zones::above_right },
        { "centerRight", &Zones::center_right }, { "belowRight", &Zones::below_right },
        { "belowCenter", &Zones::below_center }, { "belowLeft", &Zones::below_left },
        { "centerLeft", &Zones::center_left }, { "center", &Zones::center } };
    return skip_plaxen_type(key, parser) || read_listed_member(parser, key, record, zones);
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
