/*
 * Finds the house number on one street whose place lies nearest to a location, and returns it as a
 * candidate there. set_parameters resolves the field names to indexes and reads the offsets, which
 * evaluate relies on. evaluate splits the street's two range texts into numbers with a prefix and
 * suffix, drops a street whose box is out of reach, and only then measures along the shape. No
 * range, no reach or no house near enough leaves the result empty, while unusable arguments raise
 * errors.
 */
#include "geocoding/methods/Plugin_generate_houses_from_range.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Property_set.h"
#include "geocoding/common/Shape_row.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/shape_placement.h"
#include "geocoding/methods/field_index_lookup.h"
#include "geocoding/methods/house_number_text.h"
#include "geocoding/methods/locator_spatial_reference.h"
#include "geocoding/methods/method_arguments.h"

#include "common/text/utf_text.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>

namespace Vexa_runtimecore::Geocoding {
namespace {

constexpr std::size_t house_text_cut = 63;

std::string read_field_name(Property_set& parameters, const std::string& key)
{
    Variant value;
    // A missing key is not an error at this point; it goes on to field_index_of as an empty name.
    if (!parameters.get_property(key, value))
        return {};
    return value.to_utf8();
}

// Reads one field of the street as text, cut to at most the given number of code units; npos as
// the cut keeps it whole.
std::u16string field_text(Candidate& street, std::int32_t index, std::size_t cut)
{
    Variant value;
    street.get_value(index, value);
    std::u16string text = value.to_wstring();
    if (text.size() > cut)
        text.resize(cut);
    return text;
}

// The house as the range writes it: a letter for a range of letters.
std::u16string house_text(
    const std::u16string& prefix, std::int64_t house, std::int32_t kind, const std::u16string& suffix)
{
    std::u16string text = prefix;
    // For kind 1 the number is a character code, so 67 is written as "C". Otherwise it is written
    // in decimal: prefix "N", house 12 and suffix "B" give "N12B".
    if (kind == 1) {
        text += static_cast<char16_t>(house);
    } else {
        std::string digits = std::to_string(house);
        text.append(digits.begin(), digits.end());
    }
    return text + suffix;
}

} // namespace

void Plugin_generate_houses_from_range::set_parameters(
    Property_set& parameters, const Character_tables* /*tables*/, const Field_index_map* field_index)
{
    // Starts again from the defaults, so a repeated call keeps no offset from earlier parameters
    // that the new ones leave out.
    offsets = Street_offset_parameters();
    from_field_index = field_index_of(field_index, read_field_name(parameters, "FromField"));
    to_field_index = field_index_of(field_index, read_field_name(parameters, "ToField"));
    side_field_index = field_index_of(field_index, read_field_name(parameters, "SideField"));
    spatial_reference = read_locator_spatial_reference(parameters);
    offsets.read(parameters, *spatial_reference);
    is_geographic = spatial_reference->get_coordinate_system_type() != 2;
}

void Plugin_generate_houses_from_range::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    result = Variant();
    require_argument_count(arguments, 3);
    const auto street = read_argument(arguments, 2).get_candidate();
    if (!street)
        throw_internal_error();
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::u16string prefix;
    std::u16string suffix;
    std::int32_t kind = 0;
    split_house_range(field_text(*street, from_field_index, house_text_cut),
        field_text(*street, to_field_index, house_text_cut), from, to, prefix, suffix, kind);
    // A range of 0 to 0 means there are no houses to place. This comes before the location is
    // read, so such a street gives an empty result even when the location argument is unusable.
    if (from == 0 && to == 0)
        return;

    const Variant location_value = read_argument(arguments, 0);
    const auto location_geometry
        = location_value.kind() == Variant_kind::Geometry ? location_value.get_geometry() : nullptr;
    // A location that is not a geometry arrives here as null, and the cast leaves it null, so one
    // test below covers it together with geometries of other types.
    const auto* location = dynamic_cast<const Geometry::Point*>(location_geometry.get());
    if (!location || !(location->get_type() & Geometry::Geometry_kind::point_like))
        throw_internal_error();
    if (location->is_empty())
        throw Geometry::Empty_geometry_exception();
    const Geometry::Point_2D p = location->get_xy();
    const double radius = read_argument(arguments, 1).to_double();

    // A degree of x shrinks with the cosine of the latitude. At latitude 60 k is 0.5, so a reach
    // of 0.01 in y becomes 0.02 in x.
    const double k = is_geographic ? std::cos(p.y * M_PI / 180) : 1.0;
    // Read in place: the street's shape is only measured here, and copying
    // it for each house search cost more than the search.
    const Geometry::Geometry& shape = street->kept_shape();
    const Geometry::Envelope_2D box = Geometry::envelope_2D_of(shape);
    // A house stands beside the line by the side offset, so a location may be that much farther
    // from the street's box than the search distance and still be near enough to a house.
    const double reach_y = offsets.side_offset + radius;
    const double reach_x = reach_y / k;
    // A cheap test that spares distant streets the search along the shape. In its negated form it
    // also turns away coordinates or distances that are not numbers.
    if (!(p.x >= box.xmin - reach_x && p.x <= box.xmax + reach_x && p.y >= box.ymin - reach_y
            && p.y <= box.ymax + reach_y))
        return;

    // The text of the side field settles the sign of the offset, and so the side of the line on
    // which the houses are placed.
    const double side
        = offsets.signed_side_offset(field_text(*street, side_field_index, std::u16string::npos), offsets.side_offset);
    const Nearest_house nearest = nearest_house_on_shape(
        from, to, p, shape, { side, offsets.end_offset, offsets.end_is_fraction(), is_geographic });
    // The limit itself is excluded: a house exactly at the search distance is not returned, and a
    // search distance of 0 finds nothing.
    if (!nearest.point || !(nearest.distance < radius))
        return;

    const Geometry::Point_2D found = nearest.point->get_xy();
    auto house = make_shaped_candidate(nearest.point);
    // The street travels with the house as its sub-candidate, so its fields can still be reached
    // from the result.
    house->add_sub_candidate(street);
    // The search works on bare numbers, so the prefix and suffix split off the range are put back
    // here.
    house->set_property("House", Variant(house_text(prefix, nearest.house, kind, suffix)));
    house->set_property("Pct_along", Variant(nearest.fraction));
    house->set_property("Distance", Variant(nearest.distance));
    house->set_property("X", Variant(found.x));
    house->set_property("Y", Variant(found.y));
    result = Variant(std::move(house));
}

} // namespace Vexa_runtimecore::Geocoding
