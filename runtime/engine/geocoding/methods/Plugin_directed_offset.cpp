/*
 * Moves point candidates by a distance along a bearing and wraps each result around the candidate
 * it came from. set_parameters derives from the locator's spatial reference which arithmetic
 * applies and how meters convert; evaluate unpacks the arguments and passes one candidate, or each
 * item of an array in turn, to offset_candidate. An array gives an array of the same length and
 * order. An error on one item ends the whole call, so no partial list comes back.
 */
#include "geocoding/methods/Plugin_directed_offset.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Distance_unit.h"
#include "geocoding/common/Shape_row.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/distance_unit_names.h"
#include "geocoding/methods/locator_spatial_reference.h"
#include "geocoding/methods/method_arguments.h"
#include "geocoding/methods/trim_wide_text.h"

#include "common/text/number_text.h"
#include "common/text/utf_text.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

#include <cmath>

namespace Vexa_runtimecore::Geocoding {
namespace {

constexpr double radians_per_degree = 0.017453292519943295;
// Half a circle of 180 degrees is taken as 20015077 meters, so one degree is about 111195 meters.
constexpr double degrees_per_meter = 180 / 20015077.0;
// Closer to a pole the x step of a geographic offset has no finite size.
constexpr double pole_margin = 1e-9;

} // namespace

void Plugin_directed_offset::set_parameters(
    Property_set& parameters, const Character_tables* /*tables*/, const Field_index_map* /*field_index*/)
{
    const auto spatial_reference = read_locator_spatial_reference(parameters);
    const int kind = spatial_reference->get_coordinate_system_type();
    double factor = 0.0174532925199433;
    // A reference of kind 0 is not asked for its unit and keeps the factor above, the radians in
    // one degree.
    if (kind != 0)
        factor = spatial_reference->get_unit()->get_factor();
    // For kind 2 the factor is meters per unit, so its inverse is wanted: 0.3048 gives about 3.28
    // units per meter.
    units_per_meter = kind == 2 ? 1 / factor : degrees_per_meter * radians_per_degree / factor;
    // Kind 0 counts as geographic too, so its coordinates are moved as degrees.
    is_geographic = kind != 2;
}

void Plugin_directed_offset::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    result = Variant();
    require_argument_count(arguments, 4);
    const double distance = read_argument(arguments, 0).to_double();
    const std::uint8_t unit = distance_unit_of(read_argument(arguments, 1));
    const double bearing = read_argument(arguments, 2).to_double();
    const Variant base = read_argument(arguments, 3);
    if (base.kind() == Variant_kind::Candidate) {
        result = Variant(offset_candidate(base.get_candidate(), distance, unit, bearing));
        return;
    }
    if (base.kind() != Variant_kind::Array)
        throw_internal_error();
    std::vector<Variant> moved;
    moved.reserve(base.get_item_count());
    for (std::uint32_t i = 0; i < base.get_item_count(); ++i)
        moved.emplace_back(offset_candidate(base.get_item(i).get_candidate(), distance, unit, bearing));
    result = Variant::make_array(std::move(moved));
}

std::shared_ptr<Candidate> Plugin_directed_offset::offset_candidate(
    const std::shared_ptr<Candidate>& base, double distance, std::uint8_t unit, double bearing) const
{
    const auto shape = base->get_shape();
    // The pointer borrows from the shape held above, which must stay in scope while it is used. A
    // missing shape and one that is not a point both give null here.
    const auto* point = dynamic_cast<const Geometry::Point*>(shape.get());
    if (!point)
        throw_internal_error();
    if (point->is_empty())
        throw Geometry::Empty_geometry_exception();
    const double x = point->get_x();
    const double y = point->get_y();
    const double meters = distance_to_meters(distance, unit);
    // Turns a bearing, clockwise from north, into an angle counterclockwise from the x axis.
    // Bearing 0 becomes 90 degrees and moves y only; bearing 90 becomes 0 and moves x only.
    const double angle = (90 - bearing) * radians_per_degree;
    double moved_x;
    double moved_y;
    if (is_geographic) {
        // Keeps the cosine used as a divisor below away from zero. Written as a negated "less
        // than" so that a latitude that is not a number is rejected as well.
        if (!(std::fabs(y) < 90 - pole_margin))
            throw_internal_error();
        const double arc = meters * 180 / 20015077;
        // Meridians draw together away from the equator, so the same distance spans more degrees
        // of x. At latitude 60 the cosine is 0.5: 1000 meters due east are an arc of about 0.009
        // degrees and move x by about 0.018.
        moved_x = x + std::cos(angle) * arc / std::cos(y * radians_per_degree);
        moved_y = y + std::sin(angle) * arc;
    } else {
        moved_x = x + std::cos(angle) * meters * units_per_meter;
        moved_y = y + std::sin(angle) * meters * units_per_meter;
    }
    // Catches a distance or bearing that is not finite, which has passed through the arithmetic
    // unchecked until here.
    if (!std::isfinite(moved_x) || !std::isfinite(moved_y))
        throw_internal_error();
    // The height is carried over unchanged, and a point without one does not gain one.
    auto moved_point = point->has_attribute(Geometry::Semantics::z)
        ? std::make_shared<Geometry::Point>(moved_x, moved_y, point->get_z())
        : std::make_shared<Geometry::Point>(moved_x, moved_y);
    auto moved = make_shaped_candidate(std::move(moved_point));
    std::u16string address = trim_wide_text(base->get_match_address());
    // The old address is kept when it has text; a blank one is replaced by the moved coordinates,
    // x before y.
    if (address.empty()) {
        std::string numbers;
        Common::double_to_string(8, numbers, moved_x);
        numbers += ", ";
        Common::double_to_string(8, numbers, moved_y);
        address = Common::utf8_to_utf16(numbers);
    }
    moved->set_match_address(std::move(address));
    // These record the request as given, so the distance stays in the caller's unit and is not the
    // value in meters.
    moved->set_property("Distance", Variant(distance));
    moved->set_property("Units", Variant(std::string_view(unit_name(unit))));
    moved->set_property("Bearing", Variant(bearing));
    moved->set_score(base->get_score());
    moved->add_sub_candidate(base);
    return moved;
}

} // namespace Vexa_runtimecore::Geocoding
