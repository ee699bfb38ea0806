#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/densify/Densify_parameters.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path;
class Multi_path_impl;
class Segment;
class Segment_buffer;

// Densifies the geometries of its input cursor one per next(). Every point it
// inserts into a segment is computed from the segment's lower end (smaller y,
// then smaller x), so a segment gets the same points, bit for bit, whichever
// way it runs; they are emitted in the segment's own direction. Owned by one
// thread at a time: the scratch segment and point make next() unsafe to call
// concurrently.
class Operator_densify_local_cursor final : public Geometry_cursor
{
public:
    // max_angle above pi/2 is lowered to pi/2. The cursor keeps its own copy
    // of the tracker; a null input cursor throws Invalid_argument.
    Operator_densify_local_cursor(std::shared_ptr<Geometry_cursor> input_cursor,
        const Densify_parameters& parameters, const Progress_tracker* progress_tracker);
    ~Operator_densify_local_cursor() override;

    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

    // The single-geometry form: the first result of a cursor over geometry
    // alone, made without touching the heap for the two cursors.
    static std::shared_ptr<Geometry> densify_one(std::shared_ptr<Geometry> geometry,
        const Densify_parameters& parameters, const Progress_tracker* progress_tracker);

private:
    std::shared_ptr<Geometry> densify(std::shared_ptr<Geometry> geometry);
    std::shared_ptr<Geometry> densify_multipath(const std::shared_ptr<Geometry>& geometry);
    // Walks every segment of the input through the segment rule.
    void densify_segments(const Multi_path_impl& input, Multi_path_impl& output);
    void densify_segment(const Segment& segment, bool first_of_path, bool closing, Multi_path_impl& output);
    // Appends the pieces of a segment split into equal parameter steps of s.
    void emit_with_step(const Segment& segment, double s, bool first_of_path, bool closing, Multi_path_impl& output);
    Segment_buffer& scratch_segments();
    Progress_tracker* tracker() { return &progress_tracker_; }

    std::shared_ptr<Geometry_cursor> input_cursor_;
    Densify_parameters parameters_;
    int geometry_id_ = -1;
    std::unique_ptr<Segment_buffer> segment_buffer_;
    Point point_;
    Progress_tracker progress_tracker_;
};

} // namespace Vexa_runtimecore::Geometry
