/*
 * Measures each path and keeps the stretch between two cut distances, or with the invert flag the
 * two ends they cut off. The cuts are scaled and held at zero or more on construction;
 * process_path multiplies them by the geometry's length factor for each path and returns null when
 * the cuts use up the whole length.
 */
#include "cim_rasterizer/operators/Operator_cut_curve_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/distance_placement.h"
#include "cim_rasterizer/operators/path_helpers.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// A cut from the symbol; negative values and values that are not numbers
// cut nothing.
double cut_length(double value)
{
    return value > 0 ? value : 0;
}

} // namespace

Operator_cut_curve_cursor::Operator_cut_curve_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale)
    : Path_geometry_cursor(std::move(input), false, true)
    , begin_cut_(cut_length(effect.get_double(begin_cut_property) * scale))
    , end_cut_(cut_length(effect.get_double(end_cut_property) * scale))
    , invert_(effect.get_bool(invert_property))
{ }

std::shared_ptr<Geometry::Geometry> Operator_cut_curve_cursor::process_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    const double factor = marker_length_factor(*geometry);
    const double begin = begin_cut_ * factor;
    const double end = end_cut_ * factor;
    const double length
        = static_cast<const Geometry::Multi_path_impl&>(*geometry->get_impl()).calculate_path_length_2D(path_index);
    std::shared_ptr<Geometry::Polyline> result;
    if (!invert_) {
        // With a length of 10 and cuts of 3 and 2 the stretch from 3 to 8 is kept; cuts that meet
        // or overlap leave nothing.
        if (length <= begin + end)
            return nullptr;
        result = extract_subcurve(*geometry, path_index, begin, length - end);
    } else if (length <= begin + end) {
        // The two end pieces would meet or overlap, so the whole path is taken once instead of
        // giving the shared part twice.
        result = std::make_shared<Geometry::Polyline>();
        result->add_path(*geometry, path_index, true);
    } else {
        result = extract_subcurve(*geometry, path_index, 0, begin);
        // The end piece runs from the path's last vertex backwards.
        Geometry::Polyline reversed;
        reversed.add_path(*geometry, path_index, false);
        append_subcurve(*result, reversed, 0, 0, end);
    }
    // The factor is written on vertex 1, which exists only from two points on; a factor of 1 is
    // left out.
    if (factor != 1 && result->get_point_count() >= 2) {
        result->add_attribute(Geometry::Semantics::extra_5);
        result->set_attribute(Geometry::Semantics::extra_5, 1, 0, factor);
    }
    return result;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
