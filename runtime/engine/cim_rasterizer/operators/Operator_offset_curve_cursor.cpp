/*
 * Produces several parallel copies of one path, one per call of process_path. The state between
 * calls is copies_left_ and accumulated_offset_: -1 in the first means that the next call begins a
 * new path, and repeat_path asks for the same path again. Each copy is computed from the original
 * path with a growing offset, not from the copy before it. Every way out that finishes a path goes
 * through end_path, so the next one starts fresh.
 */
#include "cim_rasterizer/operators/Operator_offset_curve_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/path_offset.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

int join_of(int method)
{
    switch (method) {
    case Operator_offset_curve_cursor::mitered:
        return miter_join;
    case Operator_offset_curve_cursor::bevelled:
        return bevel_join;
    case Operator_offset_curve_cursor::rounded:
        return round_join;
    default:
        return square_join;
    }
}

} // namespace

// The lower bound of 1 matters as much as the cap: process_path ends a path at copy 1, so a count
// of 0 would start over at each call and never finish.
Operator_offset_curve_cursor::Operator_offset_curve_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale)
    : Path_geometry_cursor(std::move(input), true, true)
    , offset_(effect.get_double(offset_property) * scale)
    , join_type_(join_of(effect.get_int(method_property)))
    , option_(effect.get_int(option_property))
    , count_(std::clamp(effect.get_int(count_property), 1, max_copies))
{ }

void Operator_offset_curve_cursor::end_path()
{
    copies_left_ = -1;
    repeat_path = false;
}

std::shared_ptr<Geometry::Geometry> Operator_offset_curve_cursor::process_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    if (copies_left_ == -1) {
        copies_left_ = count_;
        accumulated_offset_ = 0;
    }
    // With count 3 and offset 2 the calls see copy 3, 2 and 1 and accumulated offsets 2, 4 and 6.
    const int copy = copies_left_--;
    accumulated_offset_ += offset_;
    if (copy == 1)
        end_path();
    else
        repeat_path = true;

    std::shared_ptr<Geometry::Multi_path> path;
    if (geometry->get_type() == Geometry::Geometry_type::Polyline)
        path = std::make_shared<Geometry::Polyline>();
    else if (geometry->get_type() == Geometry::Geometry_type::Polygon)
        path = std::make_shared<Geometry::Polygon>();
    else {
        // Without this, copies still owed to this path would be counted against the next one.
        end_path();
        return nullptr;
    }
    path->add_path(*geometry, path_index, true);
    auto result = offset_path(path, -accumulated_offset_, join_type_);
    if (!result)
        end_path();
    return result;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
