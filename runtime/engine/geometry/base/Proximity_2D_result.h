#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

// What a proximity query found: the nearest coordinate, the vertex it belongs
// to and its distance; the proximity operator fills the flags.
class Proximity_2D_result
{
public:
    Proximity_2D_result() = default;
    Proximity_2D_result(const Point_2D& coordinate, int vertex_index, double distance)
        : coordinate_(coordinate)
        , vertex_index_(vertex_index)
        , distance_(distance)
    { }

    Point_2D get_coordinate() const { return coordinate_; }
    int get_vertex_index() const { return vertex_index_; }
    double get_distance() const { return distance_; }
    int get_flags() const { return flags_; }
    void set_flags(int flags) { flags_ = flags; }
    // Bit right_side_flag: the query point lies right of the geometry at the
    // nearest coordinate.
    bool is_right_side() const { return (flags_ & right_side_flag) != 0; }

    static constexpr int right_side_flag = 0x1;

private:
    Point_2D coordinate_;
    int vertex_index_ = -1;
    double distance_ = 0.0;
    int flags_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
