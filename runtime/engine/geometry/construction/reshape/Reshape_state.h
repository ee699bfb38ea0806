#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Multi_path_impl;
class Point;
class Polyline;
class Spatial_reference;

// Where a reshaper crosses a multipath first and last: the geometry's path
// and segment (counted over the whole multipath) and the parameters on both
// segments at each cut.
class Reshape_state
{
public:
    explicit Reshape_state(Progress_tracker* progress);
    void reset();
    // True when a first and a last cut were found.
    bool find_cut_points(const Multi_path& geometry, const Polyline& reshaper, double tolerance);
    std::shared_ptr<Polyline> extract_reshaper_piece(const Multi_path& geometry, const Polyline& reshaper) const;
    std::shared_ptr<Multi_path> apply(
        const Multi_path& geometry, const Polyline& piece, const std::shared_ptr<Spatial_reference>& sr) const;

    bool has_first_cut() const { return first_path_ != -1; }

private:
    std::shared_ptr<Multi_path> reshape_polyline(const Multi_path& geometry, const Polyline& piece) const;
    std::shared_ptr<Multi_path> reshape_polygon(
        const Multi_path& geometry, const Polyline& piece, const std::shared_ptr<Spatial_reference>& sr) const;
    // The geometry's point (attributes interpolated) at parameter t of the
    // segment starting at vertex v.
    static void point_at(const Multi_path_impl& paths, int v, double t, Point& point);

    int first_path_;
    int last_path_;
    int first_segment_;
    int last_segment_;
    int first_reshaper_segment_;
    int last_reshaper_segment_;
    double first_t_;
    double last_t_;
    double first_reshaper_t_;
    double last_reshaper_t_;
    Progress_tracker* progress_;
};

} // namespace Vexa_runtimecore::Geometry
