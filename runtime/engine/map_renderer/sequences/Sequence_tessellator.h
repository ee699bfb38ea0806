#pragma once

#include "map_renderer/sequences/Tessellator.h"

#include <array>

namespace Vexa_runtimecore::Map_renderer {

class Area_sequence;

// Writes the triangles of a polygon into an area sequence, with texture
// coordinates from a texture frame (in frame heights) and, while the map
// wraps, with every triangle that crosses the seam between two world copies
// cut into one triangle on one side and two on the other.
class Sequence_tessellator : public Tessellator
{
public:
    // Map coordinates are written relative to the origin; with wrapping on
    // and a positive world width, x is wrapped into the world.
    void set_wrapping(bool wrap, const Geometry::Point_2D& origin, double world_width);

    int tessellate_into(const std::shared_ptr<Area_sequence>& target, const Geometry::Envelope_2D& texture_frame,
        const Geometry::Multi_path& polygon);

protected:
    void set_vertex(int slot, const Geometry::Point_2D& point) override;
    void copy_vertex(int to, int from) override;
    // 0, or -1 for a triangle across copies that are not neighbours (not
    // written).
    int end_triangle() override;

private:
    struct Vertex_record
    {
        double x;
        double y;
        double wrapped_x;
        double rx;
        double ry;
        int copy;
        float u;
        float v;
        int number;
    };
    using Triangle = std::array<Vertex_record*, 3>;

    // The point where the edge from a to b meets the unwrapped seam x, in
    // copy k's frame.
    Vertex_record seam_point(const Vertex_record& a, const Vertex_record& b, double seam_x, int copy) const;
    void emit(const Triangle& triangle);

    Geometry::Point_2D origin_;
    double world_width_ = 0;
    bool wrap_ = false;
    std::shared_ptr<Area_sequence> target_;
    Geometry::Envelope_2D frame_;
    std::array<Vertex_record, 3> records_ {};
};

} // namespace Vexa_runtimecore::Map_renderer
