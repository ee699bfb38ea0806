/*
 * Translates label placement settings into the numbered properties of a text placement.
 * build_label_text_placement converts the primary offset to points once, then passes it to the
 * builder for the feature type. The builders number their slots independently, so one number means
 * different things for points, lines and areas: the offset is slot 1 for a point and slot 2 for
 * the other two. An enumeration code outside the range a builder accepts leaves its slot unset.
 */
#include "cim_rasterizer/json/build_label_text_placement.h"

#include "cim_rasterizer/json/Plaxen_label_placement_properties.h"
#include "cim_rasterizer/model/Text_placement.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace CIM = Terrix_rest::CIM;

namespace {

// Points per millimetre and per inch.
constexpr double points_per_mm = 2.834645669291339;
constexpr double points_per_inch = 72;

double in_points(double value, CIM::Plaxen_unit unit)
{
    if (unit == CIM::Plaxen_unit::mm)
        return value * points_per_mm;
    if (unit == CIM::Plaxen_unit::inch)
        return value * points_per_inch;
    // Other units pass through unchanged, percentages included: 50 percent stays 50, while 10 mm
    // becomes about 28.35.
    return value;
}

template <typename Enumeration>
int code_of(Enumeration value)
{
    return static_cast<int>(value);
}

void build_point(Text_placement& placement, const CIM::Plaxen_label_placement_properties& settings, double offset)
{
    placement.type = Text_placement::point;
    const int method = code_of(settings.point_placement_method);
    if (method >= 0 && method <= 9)
        placement.set_int(0, method);
    placement.set_double(1, offset);
}

void build_line(Text_placement& placement, const CIM::Plaxen_label_placement_properties& settings, double offset)
{
    placement.type = Text_placement::line;
    const int method = code_of(settings.line_placement_method);
    // Methods 4 to 7 share the codes of 0 to 3 and are told apart by slot 1: method 6 stores 2 in
    // slot 0 and leaves slot 1 unset, while method 2 stores 2 and sets slot 1 to true.
    const bool offset_method = method >= 4 && method <= 7;
    if (method >= 0 && method <= 3)
        placement.set_int(0, method);
    else if (offset_method)
        placement.set_int(0, method - 4);
    if (!offset_method)
        placement.set_bool(1, true);
    placement.set_double(2, offset);
    const int parts = code_of(settings.multi_part_option);
    if (parts >= 0 && parts <= 2)
        placement.set_int(3, parts);
    const CIM::Plaxen_offset_along_line_properties& along = settings.offset_along_line_properties;
    const int along_method = code_of(along.placement_method);
    if (along_method >= 0 && along_method <= 4)
        placement.set_int(4, along_method);
    placement.set_double(5, in_points(along.distance, along.distance_unit));
    // Code 3 marks the distance just stored as a percentage, which in_points did not scale; any
    // other unit gives 2.
    placement.set_int(6, along.distance_unit == CIM::Plaxen_unit::percentage ? 3 : 2);
    placement.set_bool(8, along.use_line_direction);
    const int constraint = code_of(settings.constrain_offset);
    // The constraint is stored only with an offset method; for the others slot 7 stays unset.
    if (offset_method && constraint >= 0 && constraint <= 4)
        placement.set_int(7, constraint);
    placement.set_bool(9, settings.repeat_label);
    placement.set_double(10, settings.minimum_repetition_interval);
}

// The external zone of highest priority, an earlier one in reading order
// winning ties; -1 when every zone is at -1 or below.
int external_zone(const CIM::Plaxen_external_zone_priorities& zones)
{
    // Reading order, each with its zone code.
    const std::pair<int, int> candidates[] = { { zones.above_left < 0 ? -1 : zones.above_left, 0 },
        { zones.above_center, 1 }, { zones.above_right, 2 }, { zones.center_left, 7 }, { zones.center_right, 3 },
        { zones.below_left, 6 }, { zones.below_center, 5 }, { zones.below_right, 4 } };
    // The first candidate was raised to at least -1 so that the search starts there. With all
    // zones at -5 nothing beats it and the result is -1; starting from -5 would have returned code
    // 0.
    int best_priority = candidates[0].first;
    int best_code = candidates[0].second;
    for (const auto& [priority, code] : candidates) {
        if (priority > best_priority) {
            best_priority = priority;
            best_code = code;
        }
    }
    return best_priority == -1 ? -1 : best_code;
}

void build_area(Text_placement& placement, const CIM::Plaxen_label_placement_properties& settings, double offset)
{
    placement.type = Text_placement::area;
    // Method 5 is stored as code 4; method 4 has no code of its own and leaves slot 0 unset.
    const int method = code_of(settings.polygon_placement_method);
    if (method >= 0 && method <= 3)
        placement.set_int(0, method);
    else if (method == 5)
        placement.set_int(0, 4);
    const int zone = external_zone(settings.polygon_external_zones);
    if (zone >= 0)
        placement.set_int(1, zone);
    placement.set_double(2, offset);
    const int parts = code_of(settings.multi_part_option);
    // Areas take only options 0 and 1; option 2, which a line accepts, leaves the slot unset here.
    if (parts == 0 || parts == 1)
        placement.set_int(3, parts);
    placement.set_bool(4, settings.avoid_polygon_holes);
    placement.set_bool(5, settings.can_place_label_outside_polygon);
}

} // namespace

void build_label_text_placement(Text_placement& placement, const CIM::Plaxen_label_placement_properties& settings)
{
    const double offset = in_points(settings.primary_offset, settings.primary_offset_unit);
    switch (settings.feature_type) {
    case CIM::Plaxen_feature_type::point:
        build_point(placement, settings, offset);
        return;
    case CIM::Plaxen_feature_type::line:
        build_line(placement, settings, offset);
        return;
    case CIM::Plaxen_feature_type::polygon:
        build_area(placement, settings, offset);
        return;
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
