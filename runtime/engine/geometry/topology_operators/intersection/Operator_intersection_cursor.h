#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <array>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Intersects each geometry of its input with one intersector. A ladder of
// cheap cases (empty operands, envelopes apart, the rasters' containment
// answer, two envelopes, point sets, a polyline inside or across a polygon)
// answers first; only what falls through is handed to the topology engine.
class Operator_intersection_cursor final : public Geometry_cursor
{
public:
    // Refuses a mask other than -1 and 1..7 with Invalid_argument "bad
    // dimension mask" before reading anything; then reads the intersector
    // cursor's first geometry (a null cursor, or one without geometries,
    // gives a cursor that yields nothing and never reads its input). The
    // tracker is copied.
    Operator_intersection_cursor(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Geometry_cursor>& intersector, std::shared_ptr<Spatial_reference> spatial_reference,
        const Progress_tracker* progress_tracker, int dimension_mask);

    // With a mask, the results of one input come in order of dimension and
    // all carry its id. A failure consumes the input geometry it met.
    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

private:
    using Slots = std::array<std::shared_ptr<Geometry>, 3>;

    std::shared_ptr<Geometry> single_result(const std::shared_ptr<Geometry>& g);
    std::shared_ptr<Geometry_cursor> per_dimension_results(const std::shared_ptr<Geometry>& g);
    // Null when no cheap case answers.
    std::shared_ptr<Geometry> quick_intersection(const std::shared_ptr<Geometry>& g);
    std::shared_ptr<Geometry> empty_result(const std::shared_ptr<Geometry>& g) const;

    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Geometry_cursor> pending_results_;
    Progress_tracker progress_tracker_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    std::shared_ptr<Geometry> intersector_;
    int geometry_id_ = -1;
    int dimension_mask_;
};

} // namespace Vexa_runtimecore::Geometry
