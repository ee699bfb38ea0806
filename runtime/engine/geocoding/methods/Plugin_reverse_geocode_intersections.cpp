/*
 * Looks for the nearest point where two differently named streets end, while seeing one street at
 * a time. Each street's two end vertices are checked against the search distance and the best
 * distance so far, then looked up by their exact coordinates among the ends kept from earlier
 * streets. A match under other names becomes the new best pair, which lowers the limit and prunes
 * the kept ends. The parameters are set first, then each request runs from start_accumulation
 * through the evaluate calls to finish_accumulation, which joins the pair into one candidate and
 * empties the request state.
 */
#include "geocoding/methods/Plugin_reverse_geocode_intersections.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Property_set.h"
#include "geocoding/common/Shape_row.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/methods/field_index_lookup.h"
#include "geocoding/methods/locator_spatial_reference.h"
#include "geocoding/methods/method_arguments.h"
#include "geocoding/methods/trim_wide_text.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>
#include <cstring>

namespace Vexa_runtimecore::Geocoding {
namespace {

// The exact bits of a coordinate, with -0 the same as 0 as == has it.
std::uint64_t key_bits(double value)
{
    // Adding positive zero turns -0.0 into 0.0 and leaves other numbers as they are. Otherwise two
    // ends at x = 0 could get different keys and their meeting would be missed.
    value += 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// True for an empty list too, so without any name fields evaluate passes over the streets and no
// intersection is found.
bool all_blank(const std::vector<Variant>& names)
{
    for (const Variant& name : names)
        if (!trim_wide_text(name.to_wstring()).empty())
            return false;
    return true;
}

bool names_equal(const std::vector<Variant>& a, const std::vector<Variant>& b)
{
    // Both lists are built from name_field_indices in evaluate, so they have the same length and
    // the same field order.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!values_equal(a[i], b[i]))
            return false;
    return true;
}

} // namespace

bool values_equal(const Variant& a, const Variant& b)
{
    // There is no conversion between kinds: Int 1 and Double 1.0 are different values.
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case Variant_kind::Empty:
        return true;
    case Variant_kind::Bool:
        return a.to_bool() == b.to_bool();
    case Variant_kind::Int:
        return a.to_int() == b.to_int();
    case Variant_kind::Double:
        // By the rule of ==, a NaN is unequal even to itself.
        return a.to_double() == b.to_double();
    case Variant_kind::String:
        return a.to_wstring() == b.to_wstring();
    case Variant_kind::Geometry:
        return a.get_geometry() == b.get_geometry();
    case Variant_kind::Spatial_reference:
        return a.get_spatial_reference() == b.get_spatial_reference();
    case Variant_kind::Candidate:
        return a.get_candidate() == b.get_candidate();
    case Variant_kind::Array:
        if (a.get_item_count() != b.get_item_count())
            return false;
        for (std::uint32_t i = 0; i < a.get_item_count(); ++i)
            if (!values_equal(a.get_item(i), b.get_item(i)))
                return false;
        return true;
    }
    return false;
}

void Plugin_reverse_geocode_intersections::set_parameters(
    Property_set& parameters, const Character_tables* /*tables*/, const Field_index_map* field_index)
{
    name_field_indices.clear();
    clear_request();
    // Until start_accumulation sets a real location, these values let no end pass the distance
    // test.
    location_x = location_y = std::numeric_limits<double>::max();
    search_distance = 0;
    x_scale = 1.0;
    spatial_reference = read_locator_spatial_reference(parameters);
    is_geographic = spatial_reference->get_coordinate_system_type() != 2;
    Variant fields;
    parameters.get_property("FeatureNameFields", fields);
    if (fields.is_empty())
        return;
    // A single field name becomes a list of one, so the loop below serves both forms.
    if (fields.kind() != Variant_kind::Array)
        fields = Variant::make_array({ fields });
    for (std::uint32_t i = 0; i < fields.get_item_count(); ++i) {
        const std::string name(trim_white_space(fields.get_item(i).to_utf8()));
        name_field_indices.push_back(field_index_of(field_index, name));
    }
}

void Plugin_reverse_geocode_intersections::clear_request()
{
    // The location, search distance and scale stay as they are; only what was gathered from
    // streets goes.
    best_pair.clear();
    end_points.clear();
    end_point_at.clear();
    best_distance = std::numeric_limits<double>::max();
}

void Plugin_reverse_geocode_intersections::start_accumulation(Value_buffer& arguments)
{
    clear_request();
    require_argument_count(arguments, 2);
    const auto location = read_argument(arguments, 0).get_geometry();
    const auto* point = dynamic_cast<const Geometry::Point*>(location.get());
    if (!point || !(point->get_type() & Geometry::Geometry_kind::point_like))
        throw_internal_error();
    if (point->is_empty())
        throw Geometry::Empty_geometry_exception();
    location_x = point->get_x();
    location_y = point->get_y();
    search_distance = read_argument(arguments, 1).to_double();
    // A degree of longitude shrinks with the cosine of the latitude. At latitude 60 the factor is
    // 0.5, so 0.002 degrees in x count as much as 0.001 in y. In other coordinate systems the
    // factor stays at the 1.0 from set_parameters.
    if (is_geographic)
        x_scale = std::cos(location_y * M_PI / 180);
}

void Plugin_reverse_geocode_intersections::evaluate(
    Value_buffer& arguments, Property_set* /*context*/, Variant& /*result*/)
{
    require_argument_count(arguments, 1);
    const auto street = read_argument(arguments, 0).get_candidate();
    if (!street)
        throw_internal_error();
    const auto shape = street->get_shape();
    // A shape that is no line, or is empty, is not refused yet: a street without names is passed
    // over first, whatever its shape.
    const bool is_line = (shape->get_type() & Geometry::Geometry_kind::multi_path) != 0 && !shape->is_empty();
    // The best distance only falls, so a street whose two ends are beyond
    // it now can meet nothing; its names need no reading.
    if (is_line) {
        const auto& path = static_cast<const Geometry::Multi_path&>(*shape);
        if (!may_be_considered(path.get_xy(0)) && !may_be_considered(path.get_xy(path.get_point_count() - 1)))
            return;
    }
    std::vector<Variant> names;
    names.reserve(name_field_indices.size());
    for (const std::int32_t index : name_field_indices) {
        Variant value;
        street->get_value(index, value);
        // Names are held as text, so names_equal compares texts whatever kind of value the field
        // holds.
        names.emplace_back(value.to_wstring());
    }
    if (all_blank(names))
        return;
    if (!(shape->get_type() & Geometry::Geometry_kind::multi_path))
        throw_internal_error();
    if (shape->is_empty())
        throw Geometry::Empty_geometry_exception();
    const auto& path = static_cast<const Geometry::Multi_path&>(*shape);
    // Only the two end vertices count, so streets that cross between their ends make no
    // intersection here. On a closed street the second end finds the first under the same names
    // and changes nothing.
    for (const int vertex : { 0, path.get_point_count() - 1 }) {
        const Geometry::Point_2D end = path.get_xy(vertex);
        consider_end(street, names, end.x, end.y);
    }
}

double Plugin_reverse_geocode_intersections::distance_to(const Geometry::Point_2D& end) const
{
    // The result is in the units of the coordinates, and search_distance is compared with it
    // directly.
    const double dx = (location_x - end.x) * x_scale;
    const double dy = location_y - end.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool Plugin_reverse_geocode_intersections::may_be_considered(const Geometry::Point_2D& end) const
{
    const double d = distance_to(end);
    // Strictly less than the best, so a later meeting at the same distance does not replace the
    // first. The search distance itself is still within reach.
    return d < best_distance && d <= search_distance;
}

void Plugin_reverse_geocode_intersections::consider_end(
    const std::shared_ptr<Candidate>& street, const std::vector<Variant>& names, double x, double y)
{
    const double d = distance_to({ x, y });
    // Tested again for each end, because the first end of the same street may just have lowered
    // best_distance. Written as a negation, the test also turns away a NaN distance.
    if (!(d < best_distance && d <= search_distance))
        return;
    auto end = make_shaped_candidate(std::make_shared<Geometry::Point>(x, y));
    end->add_sub_candidate(street);
    // Ends meet only when both coordinates agree bit for bit; there is no tolerance for nearly
    // equal points.
    const Point_key key { key_bits(x), key_bits(y) };
    const auto stored = end_point_at.find(key);
    // The first street to end at a point is the one kept there, and later streets are compared
    // with its names.
    if (stored == end_point_at.end()) {
        end_point_at.emplace(key, end_points.size());
        end_points.push_back({ std::move(end), names, x, y, d });
        return;
    }
    const Stored_end& meeting = end_points[stored->second];
    if (names_equal(meeting.names, names))
        return; // the same street goes on through the point
    // The kept end comes first in the pair and the new one second; finish_accumulation builds its
    // result on the first.
    best_pair = { meeting.end, std::move(end) };
    best_distance = d;
    // This may move or drop the element that meeting refers to, so meeting must not be used
    // afterwards.
    remove_ends_beyond_best();
}

// From the end, each gap filled with the last end point.
void Plugin_reverse_geocode_intersections::remove_ends_beyond_best()
{
    // Going backwards means that the element moved into a gap has already been checked. With
    // distances 5, 9, 3 and a best of 4, the 3 stays, the 9 is replaced by the 3, then the 5 is
    // replaced by the 3, which alone remains.
    for (std::size_t i = end_points.size(); i-- > 0;) {
        if (!(end_points[i].distance > best_distance))
            continue;
        // The key is made from the element's own coordinates, so it must be erased before the
        // element is overwritten.
        end_point_at.erase({ key_bits(end_points[i].x), key_bits(end_points[i].y) });
        if (i + 1 != end_points.size()) {
            end_points[i] = std::move(end_points.back());
            // The moved end keeps its key but has a new position; a stale index would later pick
            // the wrong end or run past the list.
            end_point_at[{ key_bits(end_points[i].x), key_bits(end_points[i].y) }] = i;
        }
        end_points.pop_back();
    }
}

void Plugin_reverse_geocode_intersections::finish_accumulation(Property_set* /*context*/, Variant& result)
{
    // Without a pair the result is left as the caller passed it.
    if (best_pair.size() == 2) {
        const auto& first = best_pair[0];
        const auto& second = best_pair[1];
        // Each end candidate holds just its own street, so adding the second one's street gives
        // the first both.
        if (second->get_sub_candidate_count() > 0)
            first->add_sub_candidate(second->get_sub_candidate(0));
        result = Variant(first);
    }
    // Lets go of the kept streets and ends now, not at the start of the next request.
    clear_request();
}

} // namespace Vexa_runtimecore::Geocoding
