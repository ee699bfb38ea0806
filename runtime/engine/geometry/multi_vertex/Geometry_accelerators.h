#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Quad_tree_impl;
class Rasterized_geometry_2D;

// The search structures built on request for one multi-vertex geometry: a
// raster of its cells and quad trees of its segments and of its paths, each
// optional. Copies of a geometry share one record until either changes, so
// emptying it in place takes the structures from every geometry sharing it.
// Filled while no other thread uses the geometry; read by any number after.
class Geometry_accelerators
{
public:
    const std::shared_ptr<Rasterized_geometry_2D>& get_raster() const { return raster_; }
    const std::shared_ptr<Quad_tree_impl>& get_quad_tree() const { return quad_tree_; }
    const std::shared_ptr<Quad_tree_impl>& get_path_quad_tree() const { return path_quad_tree_; }

    // memory_size: the raster's own estimate, kept for the geometry's.
    void set_raster(std::shared_ptr<Rasterized_geometry_2D> raster, int memory_size)
    {
        raster_ = std::move(raster);
        raster_memory_size_ = raster_ ? memory_size : 0;
    }
    void set_quad_tree(std::shared_ptr<Quad_tree_impl> tree) { quad_tree_ = std::move(tree); }
    void set_path_quad_tree(std::shared_ptr<Quad_tree_impl> tree) { path_quad_tree_ = std::move(tree); }

    // The segment tree, the path tree, then the raster; the record stays
    // valid for the builders to fill again.
    void clear();

    // The record with the structures it holds, in bytes.
    int estimate_memory_size() const;

private:
    std::shared_ptr<Rasterized_geometry_2D> raster_;
    std::shared_ptr<Quad_tree_impl> quad_tree_;
    std::shared_ptr<Quad_tree_impl> path_quad_tree_;
    int raster_memory_size_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
