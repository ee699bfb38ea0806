#pragma once

#include "geometry/construction/offset/Offset_vertex.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path_impl;

// The state of one offset run: each path becomes a ring of offset points
// (an open path a there-and-back ring whose return side is dropped), and
// the loops the ring makes at inner corners are cut out.
class Offsetter
{
public:
    Offsetter(const std::shared_ptr<Geometry>& geometry, double distance, double flatten_error, int join_type,
        double bevel_ratio, Progress_tracker* progress);
    std::shared_ptr<Geometry> offset();

private:
    std::shared_ptr<Geometry> offset_line();
    std::shared_ptr<Geometry> offset_multi_path();
    void offset_path(const Multi_path_impl& source, int path, Multi_path_impl& output, bool close_output);
    bool offset_ring();
    void add_inner_corner_point(double x, double y, int vertex, std::uint32_t flags);
    bool remove_loops();
    int cut_loop_at(int a);
    int splice_crossing(int c, int d);
    void compact_ring(int from);
    void write_points(Multi_path_impl& output, int first, int count) const;
    void append(double x, double y, std::uint32_t flags);
    void step();
    // k of an arc of the given turn at the flatten error, at least 1.
    int arc_points(double turn) const;

    Progress_tracker* progress_;
    int steps_ = 0;
    std::shared_ptr<Geometry> geometry_;
    double distance_;
    double flatten_error_;
    int join_type_;
    double bevel_ratio_;
    std::vector<Offset_vertex> vertices_;
    std::vector<Offset_vertex> output_;
    double h_ = 0.0;
    double i_ = 0.0;
};

} // namespace Vexa_runtimecore::Geometry
