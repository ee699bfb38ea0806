/*
 * Brings geometries of a wrapping coordinate system back into one turn of the map, or moves them
 * by whole turns next to a chosen x. Folding runs in steps: the input is checked, an envelope or
 * segment becomes a polygon or polyline, the shape is clipped to the pannable extent and then
 * folded by the geographic or the general helper. The cutting variant first puts vertices on the
 * seams and then hands over to the plain fold. The shift works apart from these: it moves a
 * compact shape as a block and lets Unwrapper carry a wide one vertex by vertex.
 */
#include "geometry/projecting/project/longitude_folding.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/projecting/helpers/fold_into_x_range.h"
#include "geometry/projecting/helpers/horizon_clipping.h"
#include "geometry/projecting/helpers/meridian_crossings.h"
#include "geometry/segments/Segment.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/topology/calculate_tolerance.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The null tests stand before is_pannable in the condition, so a null reference throws instead of
// being dereferenced. Both folds call this before they touch the geometry.
void check_pannable(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    if (geometry == nullptr || spatial_reference == nullptr || !spatial_reference->is_pannable())
        throw_invalid_argument();
}

// An envelope as its one ring, a segment as its one path: the folds cut
// only polylines and polygons. Other geometries come back themselves.
std::shared_ptr<Geometry> as_multi_vertex(const std::shared_ptr<Geometry>& geometry)
{
    const int type = geometry->get_type();
    if (type == Geometry_type::Envelope) {
        auto polygon = std::make_shared<Polygon>(geometry->get_description());
        polygon->add_envelope(static_cast<const Envelope&>(*geometry), false);
        return polygon;
    }
    // Segment types share a kind bit, so a mask finds them where Envelope takes an equality test.
    if ((type & Geometry_kind::segment) != 0) {
        auto polyline = std::make_shared<Polyline>(geometry->get_description());
        static_cast<Multi_path_impl*>(polyline->get_impl())->add_segment(static_cast<const Segment&>(*geometry), true);
        return polyline;
    }
    return geometry;
}

// The running unwrap of shift_geometry_near_longitude over one path.
class Unwrapper
{
public:
    Unwrapper(double x, double width)
        : x_(x)
        , width_(width)
    { }

    // Moves the vertices from "from" up to but not including "to" by the running shift. With a
    // width of 360 the inputs 170, -170, 175 come out as 170, 190, 175: the step of -340 sets the
    // shift to 360 and the step of 345 takes it back to 0.
    void unwrap_path(Multi_vertex_geometry& geometry, int from, int to, bool first_path)
    {
        if (from >= to)
            return;
        // A given x restarts each path: with x 190 and width 360, a path beginning at -175 gets
        // the shift 360 and starts at 185, whatever the path before it did.
        if (!std::isnan(x_)) {
            reference_ = x_;
            shift_ = 0.0;
        } else if (first_path) {
            // The first vertex is compared with itself, so its shift stays 0.
            reference_ = geometry.get_xy(from).x;
        } else {
            // The first path's middle is a shifted value; the references are
            // input values, so it is taken back by the running shift (which
            // carries over) and the path lands near that middle.
            reference_ = (first_min_ + first_max_) * 0.5 - shift_;
        }
        const bool collect = std::isnan(x_) && first_path;
        for (int i = from; i < to; ++i) {
            const Point_2D xy = geometry.get_xy(i);
            if (std::fabs(xy.x - reference_) > width_ * 0.5) {
                shift_ -= std::floor((xy.x - reference_) / width_ + 0.5) * width_;
                // The shift is a sum of whole widths, so a value this small is only rounding left
                // from adding and subtracting them. Zero gives the vertex back its exact input x.
                if (std::fabs(shift_) < 0.1 * width_)
                    shift_ = 0.0;
            }
            const double shifted = xy.x + shift_;
            geometry.set_xy(i, shifted, xy.y);
            if (collect) {
                first_min_ = std::min(first_min_, shifted);
                first_max_ = std::max(first_max_, shifted);
            }
            // The input x is kept, not the shifted one, because shift_ already holds the turns
            // made so far. Comparing -170 with a shifted 190 would add a second turn and give 550.
            reference_ = xy.x;
        }
    }

private:
    double x_;
    double width_;
    double reference_ = 0.0;
    // With a NaN x this runs on from one path to the next.
    double shift_ = 0.0;
    // Bounds of the first path's shifted x values, gathered only for a NaN x. The infinities let
    // the first vertex set both.
    double first_min_ = std::numeric_limits<double>::infinity();
    double first_max_ = -std::numeric_limits<double>::infinity();
};

} // namespace

std::shared_ptr<Geometry> fold_into_pannable_principal_range(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    check_pannable(geometry, spatial_reference);
    if (geometry->is_empty())
        return geometry;
    std::shared_ptr<Geometry> clipped = clip_to_pannable_extent(as_multi_vertex(geometry), spatial_reference);
    if (clipped->is_empty())
        return clipped;
    if (spatial_reference->get_coordinate_system_type() == Spatial_reference::geographic)
        return fold_into_longitude_range(clipped, spatial_reference, false, 0.0, 0.0);
    return fold_into_pannable_range(clipped, spatial_reference, false, 0.0, 0.0);
}

std::shared_ptr<Geometry> cut_and_fold_into_pannable_range(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type)
{
    check_pannable(geometry, spatial_reference);
    if (geometry->is_empty())
        return geometry;
    const std::shared_ptr<Geometry> shape = as_multi_vertex(geometry);
    // Points have no line that could cross a seam, so they go straight to the fold.
    if ((shape->get_type() & Geometry_kind::multi_path) == 0)
        return fold_into_pannable_principal_range(shape, spatial_reference);
    // Clipped before the envelope is taken, so that seams are looked for only across what is left
    // of the shape.
    std::shared_ptr<Geometry> clipped = clip_to_pannable_extent(shape, spatial_reference);
    const Envelope_2D envelope = envelope_2D_of(*clipped);
    const double t = calculate_tolerance(spatial_reference, envelope, false);
    const Envelope_2D extent = spatial_reference->get_pannable_extent();
    const double width = extent.get_width();
    // Seams that the envelope only touches within the tolerance are left
    // alone: a cut there would leave a sliver.
    for (double seam = std::floor((envelope.xmin - extent.xmin) / width) * width + extent.xmin; seam < envelope.xmax;
         seam += width) {
        // With an extent from -180 to 180 and a shape from 170 to 190, the loop tries -180 and 180
        // and cuts only at 180.
        if (envelope.xmin + t < seam && seam < envelope.xmax - t)
            clipped = insert_meridian_crossings(clipped, spatial_reference, curve_type, 0.0, seam);
    }
    return fold_into_pannable_principal_range(clipped, spatial_reference);
}

std::shared_ptr<Geometry> shift_geometry_near_longitude(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference, double x)
{
    if (geometry == nullptr || spatial_reference == nullptr)
        throw_invalid_argument();
    if (!spatial_reference->is_pannable() || geometry->is_empty())
        return geometry;
    const double width = spatial_reference->get_pannable_extent().get_width();
    const Envelope_1D interval = geometry->query_interval(Semantics::position, 0);
    const double a = interval.vmin;
    const double b = interval.vmax;
    const int type = geometry->get_type();
    // A span this wide may come from a line that jumps across the seam, and one common shift would
    // keep that jump.
    if (b - a >= width * 0.5 && (type & Geometry_kind::multi_vertex) != 0) {
        std::shared_ptr<Geometry> result(geometry->clone());
        auto& vertices = static_cast<Multi_vertex_geometry&>(*result);
        Unwrapper unwrapper(x, width);
        if ((type & Geometry_kind::multi_path) != 0) {
            const auto& paths = static_cast<const Multi_path&>(*result);
            for (int p = 0, n = paths.get_path_count(); p < n; ++p)
                unwrapper.unwrap_path(vertices, paths.get_path_start(p), paths.get_path_end(p), p == 0);
        } else {
            unwrapper.unwrap_path(vertices, 0, vertices.get_point_count(), true);
        }
        vertices.notify_modified();
        return result;
    }
    const double middle = (a + b) * 0.5;
    // A NaN x gives no target, and within half a width no whole-width move would bring the middle
    // nearer.
    if (std::isnan(x) || std::fabs(middle - x) <= width * 0.5)
        return geometry;
    std::shared_ptr<Geometry> result(geometry->clone());
    Transformation_2D shift;
    // Rounds to the nearest number of widths: for x 350, middle -20 and width 360 the shift is
    // 360, which puts the middle at 340.
    shift.xd = std::floor((x - middle) / width + 0.5) * width;
    result->apply_transformation(shift);
    return result;
}

} // namespace Vexa_runtimecore::Geometry
