/*
 * Converts test coordinates with PROJ for comparison with the engine's projections. The
 * transformation is created in a context that the object owns, so the destructor releases the
 * transformation first. A geometry's vertices are split into x and y arrays, converted in place
 * and joined again in their order.
 */
#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <proj.h>

#include <cstddef>
#include <vector>

namespace Vexa_runtimecore::Geometry::Testing {

// PROJ's conversion between WGS 84 longitude, latitude and a target, in the
// traditional axis order: the oracle of the projection tests.
class Proj_peer
{
public:
    explicit Proj_peer(const char* target)
        : context_(proj_context_create())
    {
        PJ* raw = proj_create_crs_to_crs(context_, "EPSG:4326", target, nullptr);
        // Puts longitude before latitude, where EPSG:4326 itself has latitude first. The result is
        // a new object, so raw is destroyed separately.
        transformation_ = proj_normalize_for_visualization(context_, raw);
        proj_destroy(raw);
    }
    ~Proj_peer()
    {
        proj_destroy(transformation_);
        proj_context_destroy(context_);
    }
    // A copy would destroy the same PROJ objects a second time.
    Proj_peer(const Proj_peer&) = delete;
    Proj_peer& operator=(const Proj_peer&) = delete;

    // Converts the coordinates in place.
    void convert(std::vector<double>& x, std::vector<double>& y, PJ_DIRECTION direction) const
    {
        // Both arrays must have the same length; height and time are left out.
        proj_trans_generic(transformation_, direction, x.data(), sizeof(double), x.size(), y.data(), sizeof(double),
            y.size(), nullptr, 0, 0, nullptr, 0, 0);
    }

    // The geometry's vertices converted.
    std::vector<Point_2D> convert(const Multi_vertex_geometry& geometry, PJ_DIRECTION direction) const
    {
        std::vector<double> x, y;
        for (int i = 0; i < geometry.get_point_count(); ++i) {
            x.push_back(geometry.get_xy(i).x);
            y.push_back(geometry.get_xy(i).y);
        }
        convert(x, y, direction);
        std::vector<Point_2D> out;
        for (std::size_t i = 0; i < x.size(); ++i)
            out.emplace_back(x[i], y[i]);
        return out;
    }

private:
    PJ_CONTEXT* context_;
    PJ* transformation_;
};

} // namespace Vexa_runtimecore::Geometry::Testing
