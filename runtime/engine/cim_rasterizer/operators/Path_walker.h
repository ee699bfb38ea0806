#pragma once

#include "cim_rasterizer/operators/Pattern_template.h"
#include "cim_rasterizer/operators/Walk_position.h"

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Multi_path;
class Polyline;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

// Walks one path of a polyline or polygon by given distances: the common
// engine of the effects that cut or follow a line and of the placements
// along it. The path falls into runs between control points (vertices whose
// ID is 1); with fitting on, every distance walked within a run is stretched
// by the run's fit scale so that a whole number of pattern repeats fits it.
// One segment iterator and one piece polyline serve the walker's whole life,
// so a walk allocates nothing per step or piece.
class Path_walker
{
public:
    // What an advance past the path's end does.
    enum End_mode : int {
        fail_past_end = 0,
        stop_at_end = 1,
        overshoot_end = 2,
    };

    // Distance within which a vertex counts as reached, in geometry units.
    static constexpr double tolerance = 1e-4;

    Path_walker();
    Path_walker(const Path_walker&) = delete;
    Path_walker& operator=(const Path_walker&) = delete;
    ~Path_walker();

    // Starts at the beginning of path `path_index` with a copy of `pattern`;
    // false when the path has no segment.
    bool reset(
        int path_index, const Pattern_template& pattern, bool fit, std::shared_ptr<Geometry::Multi_path> geometry);
    // Begins the next run at the iterator's position; false when the path
    // has no segment left.
    bool start_run();
    // Walks `distance` (scaled by the fit) from the committed position into
    // `position` without committing it. With a vertex counter the walked
    // points are written into the piece polyline from that vertex on.
    bool advance(Walk_position& position, int* vertex_counter, int end_mode, double distance);

    // Advance and commit; an advance past the end fails.
    bool step(double distance);
    // Step, then the point reached; false when that fails or the segment
    // there has length 0.
    bool point_at(double distance, Geometry::Point_2D& point);
    // point_at with the chord angle in radians; 0 on a curve.
    bool point_and_angle(double distance, Geometry::Point_2D& point, double& angle);
    bool point_and_direction(double distance, Geometry::Point_2D& point, double& dx, double& dy, int end_mode);
    // At the committed position, without moving.
    bool current_point_and_direction(Geometry::Point_2D& point, double& dx, double& dy) const;
    // The next `length` of the path as the piece polyline, or null for a
    // length of 0 or once the path's end was reached. Every call returns the
    // same polyline rewritten: a caller copies what it keeps.
    std::shared_ptr<Geometry::Polyline> extract_piece(double length);
    // Overwrites vertex `vertex_counter` of the piece, or appends to its
    // first path past its end, and counts on.
    void append_vertex(int& vertex_counter, const Geometry::Point_2D& point);

    const Walk_position& position() const { return committed_; }
    double fit_scale() const { return fit_scale_; }
    bool run_reaches_path_end() const { return run_reaches_path_end_; }
    int segments_left() const { return segments_left_; }

private:
    bool is_control_point(int vertex) const;
    void commit(const Walk_position& position) { committed_ = position; }
    // Appends the point at t0 of the segment when the piece is still empty.
    void append_start(int& vertex_counter, const Walk_position& position, double t0);
    void append_point_at(int& vertex_counter, const Walk_position& position);
    double run_fit_scale(double run_length, bool starts_at_control_point, bool ends_at_control_point) const;

    std::shared_ptr<Geometry::Polyline> piece_;
    Pattern_template pattern_;
    bool fit_ = false;
    bool has_ids_ = false;
    int segments_left_ = 0;
    bool run_reaches_path_end_ = false;
    double fit_scale_ = 1;
    // The planar lengths of the current run's segments, measured once when
    // the run starts.
    std::vector<double> run_lengths_;
    std::shared_ptr<Geometry::Multi_path> geometry_;
    std::shared_ptr<Geometry::Multi_path_impl::Segment_iterator_impl> iterator_;
    Walk_position committed_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
