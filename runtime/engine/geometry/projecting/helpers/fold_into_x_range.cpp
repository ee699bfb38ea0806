/*
 * Brings geometries into one period of x by shifting them whole multiples of the period. Points
 * are wrapped one by one, while polylines and polygons are cut at the period's edges, and their
 * pieces are shifted and joined again by Multi_path_folder. The longitude, pannable and meridian
 * entry points only work out the range and end in fold_into_x_range. Geometries already inside the
 * range come back as the same object, even when no change in place was asked for.
 */
#include "geometry/projecting/helpers/fold_into_x_range.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/union/Operator_union.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The target period. Points are held to lo <= x < hi, while paths may also touch hi. For the path
// folder it is strip 0, and strip k lies k widths to its right.
struct Range
{
    double lo;
    double hi;
    double width; // hi - lo, positive
};

double fold_x(double x, const Range& range)
{
    // In the range -180 to 180, an x of 190 gives ceil(-370 / 360) = -1 and becomes -170, and 180
    // itself becomes -180. An x already inside is left alone to the last bit.
    if (x < range.lo || x >= range.hi)
        x += range.width * std::ceil((range.lo - x) / range.width);
    // Rounding in the shift can land a hair outside the range.
    return std::clamp(x, range.lo, range.hi);
}

void move_x(Geometry& geometry, double dx)
{
    if (dx == 0.0)
        return;
    Transformation_2D shift;
    shift.xd = dx;
    geometry.apply_transformation(shift);
}

// A piece that may be changed: clipping hands back its input itself when it
// cuts nothing away, and the caller's geometry is never changed.
std::shared_ptr<Geometry> own(const std::shared_ptr<Geometry>& piece, const Geometry& input, const Geometry& work)
{
    if (piece.get() == &input || piece.get() == &work)
        return std::shared_ptr<Geometry>(piece->clone());
    return piece;
}

// Folds one polyline or polygon: wide input is first halved onto itself until it spans at most
// three strips, then each strip is cut out, moved to strip 0 and collected. envelope_ has to
// follow the current work geometry, because both stages take their strip numbers and outer bounds
// from it.
class Multi_path_folder
{
public:
    Multi_path_folder(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, const Range& range, double densify_length)
        : input_(geometry)
        , spatial_reference_(spatial_reference)
        , range_(range)
        , polygon_(geometry->get_type() == Geometry_type::Polygon)
        , tolerance_(spatial_reference != nullptr ? spatial_reference->get_tolerance(0) : 0.0)
        , densify_length_(densify_length)
    {
        envelope_ = envelope_2D_of(*geometry);
        side_ = std::max(envelope_.get_width(), envelope_.get_height());
        window_ = envelope_;
        // The clip is meant to cut at strip edges only, so the window reaches past the geometry in
        // y. It stays valid through the halving, which moves parts in x alone.
        window_.inflate(0.0, 0.1 * side_);
    }

    std::shared_ptr<Geometry> fold()
    {
        std::shared_ptr<Geometry> work = input_;
        double k0 = strip_below(envelope_.xmin);
        double k1 = strip_above(envelope_.xmax);
        // Each round about halves the strip count, so the number of clips grows with its logarithm
        // and not with the width.
        while (k1 - k0 > 3) {
            work = halve(work, std::floor((k0 + k1) / 2), k1);
            // Moved parts can land left of the old xmin, so both bounds are read anew.
            envelope_ = envelope_2D_of(*work);
            k0 = strip_below(envelope_.xmin);
            k1 = strip_above(envelope_.xmax);
        }
        return strip_pass(work, k0);
    }

private:
    // Strip numbers stay doubles, so a far-off x cannot overflow an integer.
    double strip_below(double x) const { return std::floor((x - range_.lo) / range_.width); }
    double strip_above(double x) const { return std::ceil((x - range_.lo) / range_.width); }

    // Moves the part right of strip m onto the strips left of it, so that
    // the strip pass visits at most three strips whatever the width.
    std::shared_ptr<Geometry> halve(const std::shared_ptr<Geometry>& work, double m, double k1)
    {
        const double split = range_.lo + m * range_.width;
        // The outer sides lie beyond the geometry, leaving the split as the only cut.
        const Envelope_2D left_box(envelope_.xmin - 0.1 * side_, window_.ymin, split, window_.ymax);
        const Envelope_2D right_box(split, window_.ymin, envelope_.xmax + 0.1 * side_, window_.ymax);
        std::shared_ptr<Geometry> left = own(clip_to_envelope(work, left_box, densify_length_), *input_, *work);
        std::shared_ptr<Geometry> right = own(clip_to_envelope(work, right_box, densify_length_), *input_, *work);
        // For strips 0 to 5 (k0 = 0, k1 = 5), m is 2 and the right part moves by -3 widths, from
        // 2..5 to -1..2. Together with the left part at 0..2 that leaves three strips.
        move_x(*right, (m - k1) * range_.width);
        // The moved half can cover the left one, so polygons are united; polylines just gain the
        // other half's paths, overlaps included.
        if (polygon_)
            return Operator_union::local()->execute(left, right, spatial_reference_, nullptr);
        static_cast<Polyline&>(*left).add(static_cast<const Polyline&>(*right), false);
        return left;
    }

    bool negligible(const Geometry& piece) const
    {
        if (piece.is_empty())
            return true;
        const Envelope_2D box = envelope_2D_of(piece);
        // A polygon piece no wider than the tolerance is a sliver, however tall. A polyline piece
        // that narrow may be a real vertical line, so its height has to be small as well.
        if (polygon_)
            return box.get_width() <= tolerance_;
        return box.get_width() <= tolerance_ && box.get_height() <= tolerance_;
    }

    std::shared_ptr<Geometry> strip_pass(const std::shared_ptr<Geometry>& work, double k0)
    {
        std::shared_ptr<Geometry> result(work->create_instance());
        Envelope_2D window = window_;
        // The window is placed from its strip number each time, so that the
        // edges do not drift by the sum of rounding errors.
        for (double k = k0; range_.lo + k * range_.width < envelope_.xmax; k += 1) {
            window.xmin = range_.lo + k * range_.width;
            window.xmax = range_.lo + (k + 1) * range_.width;
            std::shared_ptr<Geometry> piece = clip_to_envelope(work, window, densify_length_);
            if (negligible(*piece))
                continue;
            // This has to come before the move, which would otherwise shift the caller's geometry
            // or the one still being cut.
            piece = own(piece, *input_, *work);
            // Strip k goes back by k widths: with lo = -180 and width 360, strip 1 covers 180 to
            // 540 and moves by -360.
            move_x(*piece, k * range_.width == 0.0 ? 0.0 : -k * range_.width);
            // Only polygon pieces whose box comes within the tolerance of what is collected need
            // the costly union, as they may overlap or share an edge. The others, and polylines in
            // every case, are appended as further paths.
            Envelope_2D reach = envelope_2D_of(*result);
            if (polygon_ && !reach.is_empty()) {
                reach.inflate(tolerance_, tolerance_);
                if (reach.intersects(envelope_2D_of(*piece))) {
                    result = Operator_union::local()->execute(result, piece, spatial_reference_, nullptr);
                    continue;
                }
            }
            static_cast<Multi_path&>(*result).add(static_cast<const Multi_path&>(*piece), false);
        }
        return result;
    }

    std::shared_ptr<Geometry> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    Range range_;
    bool polygon_;
    double tolerance_;
    double densify_length_;
    Envelope_2D envelope_;
    Envelope_2D window_;
    double side_ = 0.0;
};

std::shared_ptr<Geometry> writable(const std::shared_ptr<Geometry>& geometry, bool in_place)
{
    return in_place ? geometry : std::shared_ptr<Geometry>(geometry->clone());
}

} // namespace

std::shared_ptr<Geometry> fold_into_x_range(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, bool in_place, double origin, double width,
    double clip_tolerance, double densify_length)
{
    // The rectangle clip keeps its closed bounds exactly; it takes no
    // tolerance of its own.
    (void)clip_tolerance;
    // Neither the halving nor the strip pass would end on such a range.
    if (!std::isfinite(width) || width == 0.0 || !std::isfinite(origin))
        throw_invalid_argument();
    const Envelope_2D envelope = envelope_2D_of(*geometry);
    if (envelope.is_empty())
        return geometry;
    // Strip numbers computed from an infinite bound would be useless.
    if (!std::isfinite(envelope.xmin) || !std::isfinite(envelope.xmax))
        throw_invalid_argument();
    Range range { origin, origin + width, std::fabs(width) };
    // A negative width puts the range left of the origin: origin 180 and width -360 give -180 to
    // 180.
    if (width < 0)
        std::swap(range.lo, range.hi);
    // A geometry that reaches hi exactly goes on, because points there have to wrap to lo.
    if (envelope.xmin >= range.lo && envelope.xmax <= range.hi && envelope.xmax != range.hi)
        return geometry;

    const int type = geometry->get_type();
    if (type == Geometry_type::Point) {
        std::shared_ptr<Geometry> result = writable(geometry, in_place);
        auto& point = static_cast<Point&>(*result);
        point.set_x(fold_x(point.get_x(), range));
        return result;
    }
    if (type == Geometry_type::Multi_point) {
        std::shared_ptr<Geometry> result = writable(geometry, in_place);
        auto& points = static_cast<Multi_point&>(*result);
        bool moved = false;
        for (int i = 0, n = points.get_point_count(); i < n; ++i) {
            Point_2D xy = points.get_xy(i);
            const double x = fold_x(xy.x, range);
            if (x != xy.x) {
                points.set_xy(i, Point_2D(x, xy.y));
                moved = true;
            }
        }
        // The change is announced once for the whole loop, and not at all when every point kept
        // its x.
        if (moved)
            points.notify_modified();
        return result;
    }
    // Reached by types other than points: touching hi exactly is no reason to cut them.
    if (envelope.xmin >= range.lo && envelope.xmax <= range.hi)
        return geometry;
    if (type == Geometry_type::Envelope)
        return writable(geometry, in_place);
    if (type != Geometry_type::Polyline && type != Geometry_type::Polygon)
        throw_invalid_argument();
    // in_place is not passed on: folded paths come back as a new geometry and the input stays as
    // it was.
    return Multi_path_folder(geometry, spatial_reference, range, densify_length).fold();
}

std::shared_ptr<Geometry> fold_into_longitude_range(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, bool in_place, double central_longitude,
    double clip_tolerance, double densify_length)
{
    if (geometry->is_empty())
        return geometry;
    // central_longitude is in the system's own angular units, so the half turn is converted to
    // them. In degrees a centre of 150 gives -30 to 330; in gradians a centre of 0 gives -200 to
    // 200.
    const double u = units_per_degree(geographic_system(*spatial_reference));
    return fold_into_x_range(geometry, spatial_reference, in_place, central_longitude - 180.0 * u, 360.0 * u,
        clip_tolerance, densify_length);
}

std::shared_ptr<Geometry> fold_into_pannable_range(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, bool in_place, double central_longitude,
    double clip_tolerance, double densify_length)
{
    // Tested before emptiness, so an unsuitable reference throws even for an empty geometry.
    if (!spatial_reference->is_pannable())
        throw_invalid_argument();
    if (geometry->is_empty())
        return geometry;
    if (spatial_reference->get_coordinate_system_type() == Spatial_reference::projected) {
        // A projected system takes its period from the pannable extent, and central_longitude has
        // no effect.
        const Envelope_2D extent = spatial_reference->get_pannable_extent();
        return fold_into_x_range(geometry, spatial_reference, in_place, extent.xmin, extent.get_width(),
            clip_tolerance, densify_length);
    }
    return fold_into_longitude_range(
        geometry, spatial_reference, in_place, central_longitude, clip_tolerance, densify_length);
}

std::shared_ptr<Geometry> fold_around_meridian(const std::shared_ptr<Geometry>& geometry, double central_longitude,
    const std::shared_ptr<Spatial_reference>& spatial_reference, double clip_tolerance)
{
    // A NaN or infinite centre would make the range's origin non-finite, which fold_into_x_range
    // rejects with a throw.
    if (!std::isfinite(central_longitude))
        central_longitude = 0.0;
    // In place is fixed to true, so a Point or Multi_point passed in is itself changed.
    return fold_into_longitude_range(geometry, spatial_reference, true, central_longitude, clip_tolerance);
}

} // namespace Vexa_runtimecore::Geometry
