#include "cim_rasterizer/json/Plaxen_offset_along_line_properties.h"

namespace Vexa_runtimecore::Terrix_rest::CIM {

Plaxen_offset_along_line_properties Plaxen_offset_along_line_properties::read_json(Common::JSON_parser& parser)
{
    return read_plaxen_object<Plaxen_offset_along_line_properties>(
        parser, [](auto& record, const std::string& key, auto& json) { return record.read_property(key, json); });
}

bool Plaxen_offset_along_line_properties::read_property(const std::string& key, Common::JSON_parser& parser)
{
    const bool null = parser.current_token() == Common::JSON_token::value_null;
    if (key == "type") {
        parser.skip_children();
    } else if (key == "placementMethod") {
        if (!null)
            placement_method = read_plaxen_offset_along_line_method(parser);
    } else if (key == "labelAnchorPoint") {
        if (!null)
            label_anchor_point = read_plaxen_label_anchor_point(parser);
    } else if (key == "distance") {
        read_plaxen_value(parser, distance);
    } else if (key == "tolerance") {
        read_plaxen_value(parser, tolerance);
    } else if (key == "distanceUnit") {
        if (!null)
            distance_unit = read_plaxen_unit(parser);
    } else if (key == "useLineDirection") {
        read_plaxen_value(parser, use_line_direction);
    } else {
        return false;
    }
    return true;
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
