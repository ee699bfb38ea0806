#include "geometry/projecting/helpers/intersect_with_GCS_horizon.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/difference/Operator_difference.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/projecting/helpers/fold_into_x_range.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

void horizon_move_x(Geometry& geometry, double dx)
{
    Transformation_2D shift;
    shift.xd = dx;
    geometry.apply_transformation(shift);
}

void shift_x(Envelope_2D& envelope, double dx)
{
    envelope.xmin += dx;
    envelope.xmax += dx;
}

void mark_modified(Geometry& geometry)
{
    if (Multi_vertex_geometry_impl* impl = geometry.get_impl())
        impl->notify_modified(Multi_vertex_geometry_impl::coordinates_changed);
}

std::shared_ptr<Geometry> clone_of(const Geometry& geometry)
{
    return std::shared_ptr<Geometry>(geometry.clone());
}

// A geometry moved by whole turns: the first move makes a private copy, so
// neither the caller's geometry nor the shared horizon ever moves.
class Turning_copy
{
public:
    explicit Turning_copy(std::shared_ptr<Geometry> geometry)
        : geometry_(std::move(geometry))
    { }

    const std::shared_ptr<Geometry>& get() const { return geometry_; }

    void move(double dx)
    {
        if (!owned_) {
            geometry_ = clone_of(*geometry_);
            owned_ = true;
        }
        horizon_move_x(*geometry_, dx);
    }

private:
    std::shared_ptr<Geometry> geometry_;
    bool owned_ = false;
};

std::shared_ptr<Polygon> polygon_of_envelope(const Geometry& envelope)
{
    auto polygon = std::make_shared<Polygon>(envelope.get_description());
    polygon->add_envelope(static_cast<const Envelope&>(envelope), false);
    return polygon;
}

// The pieces found in the turns of a horizon to keep, put together.
class Piece_collector
{
public:
    bool empty() const { return result_ == nullptr; }
    const std::shared_ptr<Geometry>& result() const { return result_; }
    int count() const { return count_; }

    // False once nothing more can be added: a point lies in one place only.
    bool add(const std::shared_ptr<Geometry>& piece)
    {
        ++count_;
        if (result_ == nullptr) {
            first_ = piece;
            result_ = clone_of(*piece);
            return result_->get_type() != Geometry_type::Point;
        }
        switch (result_->get_type()) {
        case Geometry_type::Multi_point: {
            const auto& points = static_cast<const Multi_point&>(*piece);
            static_cast<Multi_point&>(*result_).add_points(points, 0, points.get_point_count());
            break;
        }
        case Geometry_type::Envelope:
            // Two boxes a turn apart are no box: they are put together as
            // the polygon they make.
            result_ = polygon_of_envelope(*result_);
            static_cast<Multi_path&>(*result_).add(*polygon_of_envelope(*piece), false);
            break;
        case Geometry_type::Polyline:
        case Geometry_type::Polygon:
            static_cast<Multi_path&>(*result_).add(static_cast<const Multi_path&>(*piece), false);
            break;
        default:
            throw_internal_error("intersect_with_GCS_horizon: unexpected geometry type");
        }
        return true;
    }

    // The one piece found, when it is the geometry itself.
    bool is_only(const Geometry& geometry) const { return count_ == 1 && first_.get() == &geometry; }

private:
    std::shared_ptr<Geometry> result_;
    std::shared_ptr<Geometry> first_;
    int count_ = 0;
};

struct Turns
{
    double unit; // units per degree
    double turn;
    double half;
    double quarter;
};

std::shared_ptr<Geometry> keep_inside(const std::shared_ptr<Geometry>& geometry, Envelope_2D envelope,
    const std::shared_ptr<Geometry>& horizon, const Envelope_2D& horizon_envelope,
    const std::shared_ptr<Spatial_reference>& gcs, const Turns& turns)
{
    const bool box = horizon->get_type() == Geometry_type::Envelope;
    Turning_copy moving(geometry);
    if (horizon_envelope.xmax - turns.turn > envelope.xmin) {
        moving.move(turns.turn);
        shift_x(envelope, turns.turn);
    }
    Piece_collector pieces;
    for (;;) {
        std::shared_ptr<Geometry> piece = box
            ? clip_to_envelope(moving.get(), horizon_envelope, 0.0)
            : Operator_intersection::local()->execute(moving.get(), horizon, gcs, nullptr);
        if (!piece->is_empty() && !pieces.add(piece))
            break;
        shift_x(envelope, -turns.turn);
        if (horizon_envelope.xmin >= envelope.xmax)
            break;
        moving.move(-turns.turn);
    }
    if (pieces.empty())
        return std::shared_ptr<Geometry>(geometry->create_instance());
    if (pieces.is_only(*geometry))
        return geometry;
    mark_modified(*pieces.result());
    return pieces.result();
}

std::shared_ptr<Geometry> cut_away(const std::shared_ptr<Geometry>& geometry, const Envelope_2D& envelope,
    const std::shared_ptr<Geometry>& horizon, Envelope_2D horizon_envelope,
    const std::shared_ptr<Spatial_reference>& gcs, const Turns& turns)
{
    Turning_copy region(horizon);
    if (horizon_envelope.xmax - turns.turn > envelope.xmin) {
        region.move(-turns.turn);
        shift_x(horizon_envelope, -turns.turn);
    }
    std::shared_ptr<Geometry> result = geometry;
    for (;;) {
        result = Operator_difference::local()->execute(result, region.get(), gcs, nullptr);
        if (result->is_empty())
            return result;
        if (horizon_envelope.xmax >= envelope.xmax)
            break;
        shift_x(horizon_envelope, turns.turn);
        if (horizon_envelope.xmin >= envelope.xmax)
            break;
        region.move(turns.turn);
    }
    if (result != geometry)
        mark_modified(*result);
    return result;
}

} // namespace

std::shared_ptr<Geometry> intersect_with_GCS_horizon(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    if (geometry->is_empty())
        return geometry;
    const std::shared_ptr<Spatial_reference> gcs = spatial_reference->get_gcs();
    const double u = units_per_degree(geographic_system(*spatial_reference));
    const Turns turns { u, 360.0 * u, 180.0 * u, 90.0 * u };

    std::shared_ptr<Geometry> work = geometry;
    Envelope_2D envelope = envelope_2D_of(*work);
    if (envelope.ymin < -turns.quarter || envelope.ymax > turns.quarter) {
        const Envelope_2D band(envelope.xmin - u, -turns.quarter, envelope.xmax + u, turns.quarter);
        work = clip_to_envelope(work, band, 0.0);
        if (work->is_empty())
            return work;
        envelope = envelope_2D_of(*work);
    }

    const auto& impl = static_cast<const Spatial_reference_impl&>(*spatial_reference);
    std::shared_ptr<const Geometry> shared_horizon;
    impl.query_horizon(shared_horizon);
    // Without a horizon (a geographic system) every longitude is valid:
    // the turn loops below would have no bounds to end on.
    if (shared_horizon->is_empty())
        return work;
    const bool inclusive = impl.get_coord_sys_value()->is_gcs_horizon_inclusive();
    // Read only: the operators below take it as an operand, and every move
    // goes to a copy.
    std::shared_ptr<Geometry> horizon = std::const_pointer_cast<Geometry>(shared_horizon);
    Envelope_2D horizon_envelope = envelope_2D_of(*horizon);
    const bool box = horizon->get_type() == Geometry_type::Envelope;

    if (box && horizon_envelope.get_width() > 720.0 * u - (180.0 * u / pi) * 2e-7) {
        if (horizon_envelope.contains(envelope))
            return work;
        auto band = std::make_shared<Envelope>(
            envelope.xmin - u, horizon_envelope.ymin, envelope.xmax + u, horizon_envelope.ymax);
        std::shared_ptr<Geometry> result = Operator_intersection::local()->execute(work, band, gcs, nullptr);
        if (result != work && result != geometry)
            mark_modified(*result);
        return result;
    }

    // Not in place: a point or multipoint that must move is copied, so the
    // caller's geometry stays as it was.
    work = fold_into_x_range(work, gcs, false, -turns.half, turns.turn, 0.0);
    if (work->is_empty())
        return work;
    envelope = envelope_2D_of(*work);
    // The turn loops below step through the geometry's x range: without
    // finite bounds they would never end.
    if (!std::isfinite(envelope.xmin) || !std::isfinite(envelope.xmax))
        throw_invalid_argument("intersect_with_GCS_horizon: coordinates are not finite");
    if (box && horizon_envelope.contains(envelope))
        return work;
    if (inclusive) {
        if (!box && horizon_envelope.get_width() > turns.turn) {
            // A region drawn over more than one turn (the cap round a pole
            // as a band over two turns) repeats itself: met turn by turn as
            // it stands, it would yield each part of the geometry once per
            // repetition. Its turns are put together into the geometry's.
            horizon = fold_into_x_range(horizon, gcs, false, -turns.half, turns.turn, 0.0);
            horizon_envelope = envelope_2D_of(*horizon);
        }
        return keep_inside(work, envelope, horizon, horizon_envelope, gcs, turns);
    }
    return cut_away(work, envelope, horizon, horizon_envelope, gcs, turns);
}

} // namespace Vexa_runtimecore::Geometry
