#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/distance/Closest_point_info.h"

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path_impl;
class Multi_vertex_geometry_impl;
class Polygon;

// One call of the distance operator: its copy of the caller's progress
// tracker, the cap and the running best squared distance, which starts at the
// cap's square so that the cap prunes from the start. Candidates are compared
// squared; one replaces the best only when strictly nearer, and the search
// ends at the first distance of 0.
class Distance_calculator
{
public:
    // max_distance: positive infinity for no cap.
    Distance_calculator(Progress_tracker* progress_tracker, double max_distance);

    // The distance between two non-empty geometries, or positive infinity
    // when nothing lies below the cap (or there is nothing to measure). A
    // point is measured as a one-point multipoint and an envelope as a
    // polygon of its four corners; a lone segment throws Not_implemented.
    // Fills the records (either may be null) only when a distance was found.
    double calculate(const Geometry& geometry1, const Geometry& geometry2, Closest_point_info* nearest1,
        Closest_point_info* nearest2);

private:
    // One operand as a strategy sees it, with the record of its own end.
    struct Operand
    {
        const Multi_vertex_geometry_impl* vertices;
        // Null for a multipoint.
        const Multi_path_impl* multipath;
        // Set for a polygon: what containment is tested against.
        const Polygon* polygon;
        Envelope_2D envelope;
        Closest_point_info record;
    };

    double search(Operand& a, Operand& b, bool disjoint);
    double point_pairs(Operand& outer, Operand& inner);
    double segment_point(Operand& segments, Operand& points, bool disjoint);
    double segment_pairs(Operand& outer, Operand& inner, bool disjoint);
    // Containment of the end of each path's first segment of `paths` in
    // `area`; true (and both records at that point) at the first found.
    bool path_in_area(Operand& paths, Operand& area);
    // A candidate pair of points: recorded when strictly nearer than the
    // best; true when it ends the search with distance 0.
    bool consider(double squared_distance, Operand& a, const Closest_point_info& at_a, Operand& b,
        const Closest_point_info& at_b);
    // A point of one geometry in the other's area: the search ends at 0,
    // whatever the cap.
    void contain(Operand& a, const Closest_point_info& at_a, Operand& b, const Closest_point_info& at_b);
    double result() const;

    Progress_tracker progress_tracker_;
    double max_distance_;
    double best_;
    bool found_ = false;
};

} // namespace Vexa_runtimecore::Geometry
