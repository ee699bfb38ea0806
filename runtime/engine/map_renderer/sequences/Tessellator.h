#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <memory>
#include <vector>

struct GLUtesselator;

namespace Vexa_runtimecore::Geometry {
class Multi_path;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

// Triangulates polygons (any rings, holes and self-intersections) with the
// GLU tessellator under the odd winding rule and hands every triangle,
// vertex by vertex, to the subclass. Input is shifted to the polygon's
// centre and kept as floats in a pool of blocks reused across polygons.
// One polygon at a time; not shared between threads.
class Tessellator
{
public:
    // Error statuses besides 0 and GLU's own codes (100159 and up).
    static constexpr int status_glu_error = -2;
    static constexpr int status_unexpected_primitive = -3;
    // GLU made more than ten new vertices per input vertex.
    static constexpr int status_too_many_intersections = -4;
    // The polygon has more points than one tessellation takes.
    static constexpr int status_too_many_points = -5;
    // GLU keeps a few hundred bytes per vertex: beyond this a polygon is
    // refused rather than taking gigabytes and minutes.
    static constexpr int max_polygon_points = 1 << 22;
    // A vertex too far from the polygon's centre to be held as a float.
    static constexpr int status_coordinate_out_of_range = -6;

    Tessellator();
    virtual ~Tessellator();
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

    // Rings under 3 points, and rings with a coordinate that is not
    // finite or too far out for a float, are skipped; polygons of more than max_polygon_points are
    // refused.
    virtual int tessellate(const Geometry::Multi_path& polygon);
    virtual int begin_polygon(const Geometry::Envelope_2D& envelope);
    virtual int begin_contour();
    virtual int end_contour();
    virtual int end_polygon();
    virtual int add_vertex(double x, double y, double z);

    // The floats the pool holds, for tests of its growth.
    std::size_t pool_blocks() const { return pool_.size(); }

protected:
    virtual void set_vertex(int slot, const Geometry::Point_2D& point) = 0;
    virtual void copy_vertex(int to, int from) = 0;
    virtual int end_triangle() = 0;
    virtual void init();

private:
    struct Callbacks;
    friend struct Callbacks;

    float* allocate_coordinates();
    // Whether the point, moved by the translation, fits in floats.
    bool representable(double x, double y, double z) const;

    GLUtesselator* handle_;
    std::vector<std::unique_ptr<float[]>> pool_;
    int next_pool_index_ = 0;
    int error_status_ = 0;
    bool in_polygon_ = false;
    bool in_contour_ = false;
    int primitive_kind_ = 0;
    double translation_[3] = { 0, 0, 0 };
    int vertex_count_ = 0;
    // Input vertices of the polygon and vertices GLU combined from them.
    int input_vertices_ = 0;
    int combined_vertices_ = 0;
    // Handed to GLU for combinations beyond the cap, so the pool stops
    // growing.
    float overflow_vertex_[3] = { 0, 0, 0 };
};

} // namespace Vexa_runtimecore::Map_renderer
