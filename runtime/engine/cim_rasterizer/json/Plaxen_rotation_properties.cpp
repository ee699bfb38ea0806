#include "cim_rasterizer/json/Plaxen_rotation_properties.h"

#include <utility>

namespace Vexa_runtimecore::Terrix_rest::CIM {

namespace {

constexpr Plaxen_literal rotation_types[]
    = { { "Geographic", 0 }, { "Arithmetic", 1 }, { "Radians", 2 }, { "AV3", 3 }, { nullptr, 0 } };
constexpr Plaxen_literal alignment_types[]
    = { { "Straight", 0 }, { "Horizontal", 1 }, { "Perpendicular", 2 }, { nullptr, 0 } };

} // namespace

Plaxen_rotation_properties Plaxen_rotation_properties::read_json(Common::JSON_parser& parser)
{
    return read_plaxen_object<Plaxen_rotation_properties>(
        parser, [](auto& record, const std::string& key, auto& json) { return read_member(record, key, json); });
}

bool read_member(Plaxen_rotation_properties& record, const std::string& key, Common::JSON_parser& parser)
{
    using Rotation = Plaxen_rotation_properties;
    static constexpr std::pair<const char*, bool Rotation::*> flags[]
        = { { "enable", &Rotation::enable }, { "perpendicularToAngle", &Rotation::perpendicular_to_angle },
              { "alignLabelToAngle", &Rotation::align_label_to_angle } };
    static constexpr std::pair<const char*, std::string Rotation::*> texts[]
        = { { "rotationField", &Rotation::rotation_field } };
    static constexpr std::pair<const char*, std::int32_t Rotation::*> integers[]
        = { { "additionalAngle", &Rotation::additional_angle } };
    const bool null = parser.current_token() == Common::JSON_token::value_null;
    if (key == "rotationType") {
        if (!null)
            record.rotation_type = read_plaxen_literal(parser, rotation_types);
        return true;
    }
    if (key == "alignmentType") {
        if (!null)
            record.alignment_type = read_plaxen_literal(parser, alignment_types);
        return true;
    }
    return skip_plaxen_type(key, parser) || read_listed_member(parser, key, record, flags)
        || read_listed_member(parser, key, record, texts) || read_listed_member(parser, key, record, integers);
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
