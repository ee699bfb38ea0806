/*
 * Fills polygons with marker positions on a turned grid, one translation per call. next takes
 * polygons from the input, cover turns each into a range of columns and rows, and grid_step walks
 * that range until it ends or the marker limit is reached. The same transformation object is
 * overwritten for each marker, so a caller must use it before asking for the next.
 */
#include "cim_rasterizer/operators/Operator_inside_polygon_cursor.h"

#include "cim_rasterizer/model/Marker_placement.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/multi_vertex/Polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Below this a sine or cosine counts as 0: the grid is axis-parallel and the
// envelope's corners bound the polygon.
constexpr double axis_parallel_limit = 0x1p-51;

// The offset moved by whole steps into [-step / 2, step / 2).
double normalised_offset(double offset, double step)
{
    // An offset of 7 with a step of 10 becomes -3, and 5 becomes -5; the next line catches a
    // result rounded up to the half step.
    const double moved = offset - std::floor(offset / step + 0.5) * step;
    return moved >= step / 2 ? moved - step : moved;
}

// A grid index as a 32-bit integer, whatever the double.
std::int64_t grid_index(double value)
{
    // Rounds to the nearest index. The negated comparison also sends a value that is not a number
    // to the lower limit, so the conversion to an integer stays defined.
    const double index = std::floor(value + 0.5);
    if (!(index > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int64_t(std::min(index, double(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

Operator_inside_polygon_cursor::Operator_inside_polygon_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale)
    : input_(std::move(input))
    , step_x_(placement.get_double(step_x_property) * scale)
    , step_y_(placement.get_double(step_y_property) * scale)
    , shift_odd_rows_(placement.get_bool(shift_odd_rows_property))
    , offset_x_(placement.get_double(offset_x_property) * scale)
    , offset_y_(placement.get_double(offset_y_property) * scale)
{
    const double angle = placement.get_double(grid_angle_property) / 180 * Geometry::pi;
    cos_angle_ = std::cos(angle);
    minus_sin_angle_ = -std::sin(angle);
    places_ = step_x_ > 0 && step_y_ > 0 && std::isfinite(step_x_) && std::isfinite(step_y_) && std::isfinite(offset_x_)
        && std::isfinite(offset_y_) && std::isfinite(angle);
    if (places_) {
        offset_x_ = normalised_offset(offset_x_, step_x_);
        offset_y_ = normalised_offset(offset_y_, step_y_);
    }
}

Operator_inside_polygon_cursor::~Operator_inside_polygon_cursor() = default;

void Operator_inside_polygon_cursor::cover(const Geometry::Polygon& polygon)
{
    // The limits start the wrong way round so that the first point sets all four.
    double v_min = std::numeric_limits<double>::max();
    double v_max = -v_min;
    double w_min = v_min;
    double w_max = -v_min;
    const auto extend = [&](const Geometry::Point_2D& point) {
        const double t = point.x - offset_x_;
        const double u = point.y - offset_y_;
        const double v = cos_angle_ * t - minus_sin_angle_ * u;
        const double w = cos_angle_ * u + minus_sin_angle_ * t;
        v_min = std::min(v_min, v);
        v_max = std::max(v_max, v);
        w_min = std::min(w_min, w);
        w_max = std::max(w_max, w);
    };
    // On an axis-parallel grid four corners give the same bounds as all the vertices; on a turned
    // grid they could give a larger rectangle, so every vertex is visited.
    if (std::abs(minus_sin_angle_) < axis_parallel_limit || std::abs(cos_angle_) < axis_parallel_limit) {
        Geometry::Envelope_2D envelope;
        polygon.query_envelope_2D(envelope);
        for (const Geometry::Point_2D corner :
            { Geometry::Point_2D { envelope.xmin, envelope.ymin }, Geometry::Point_2D { envelope.xmax, envelope.ymin },
                Geometry::Point_2D { envelope.xmax, envelope.ymax },
                Geometry::Point_2D { envelope.xmin, envelope.ymax } })
            extend(corner);
    } else {
        for (int v = 0; v < polygon.get_point_count(); ++v)
            extend(polygon.get_xy(v));
    }
    // Rounding keeps each grid point whose cell, half a step to either side, reaches the
    // rectangle: with step 10 a span from 12 to 47 gives columns 1 to 5.
    column_first_ = grid_index(v_min / step_x_);
    column_last_ = grid_index(v_max / step_x_);
    row_first_ = grid_index(w_min / step_y_);
    row_last_ = grid_index(w_max / step_y_);
    // One past the last column and one before the first row, so the first grid_step moves on to
    // row_first_.
    column_ = column_last_ + 1;
    row_ = row_first_ - 1;
    markers_ = 0;
}

bool Operator_inside_polygon_cursor::grid_step()
{
    if (markers_ == max_markers_per_geometry)
        return false;
    if (column_ > column_last_) {
        if (++row_ > row_last_)
            return false;
        // A shifted row moves right by half a step and would leave a gap at the left, so it starts
        // one column earlier: with step 10 and first column 1 it begins at 5, not 15, before the
        // offset.
        column_ = shifted(row_) ? column_first_ - 1 : column_first_;
    }
    // The point is built along the grid's own axes and then turned: at 90 degrees (10, 0) goes to
    // (0, 10). Only the translation takes the angle, so the markers themselves stay upright.
    const double g_x = double(column_) * step_x_ + offset_x_ + (shifted(row_) ? step_x_ / 2 : 0);
    const double g_y = double(row_) * step_y_ + offset_y_;
    ++column_;
    ++markers_;
    *transformation
        = { 1, 0, cos_angle_ * g_x + minus_sin_angle_ * g_y, 0, 1, -minus_sin_angle_ * g_x + cos_angle_ * g_y };
    return true;
}

std::shared_ptr<Geometry::Transformation_2D> Operator_inside_polygon_cursor::next()
{
    if (!places_)
        return nullptr;
    for (;;) {
        if (polygon_) {
            if (grid_step())
                return transformation;
            polygon_.reset();
        }
        const auto geometry = input_->next();
        if (!geometry)
            return nullptr;
        // The type check must come before the static cast below, which does not test the type
        // itself.
        if (geometry->is_empty() || geometry->get_type() != Geometry::Geometry_type::Polygon)
            continue;
        polygon_ = std::static_pointer_cast<Geometry::Polygon>(geometry);
        cover(*polygon_);
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
