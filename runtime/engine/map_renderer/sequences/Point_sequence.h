#pragma once

#include "map_renderer/sequences/Sequence.h"

namespace Vexa_runtimecore::Map_renderer {

class Texture_glyph;

// One textured quad per marker, placed at a map point with corners in
// screen units, so markers keep their size at every scale.
class Point_sequence : public Sequence
{
public:
    // Reserves four vertices for each of the points announced.
    static std::shared_ptr<Point_sequence> create(std::shared_ptr<Texture_mosaic> texture_source, double origin_x,
        double origin_y, const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_points, double world_width);

    int type() const override { return point_type; }
    int shader_family() const override { return 1; }
    // Screen-relative, with every marker upright and at its first size.
    bool pixel_aligned() const override;
    void scale_offsets(float factor, const Geometry::Point_2D& centre) override;
    void rotate_offsets(float degrees, const Geometry::Point_2D& centre) override;
    void update_vertices(const Vertex_update& update) override;

    // Appends the glyph's quad at the map point, moved by the offset and
    // turned by the angle about the rotation centre (screen units).
    void add_marker(const Texture_glyph& glyph, const Geometry::Point_2D& map_point, const Geometry::Point_2D& offset,
        std::uint32_t argb, const Geometry::Point_2D& rotation_centre, double angle_degrees);
    // Recomputes the pixel-aligned flag from the markers' edges.
    void update_pixel_alignment();

    // The squared height of the first marker's box.
    float reference_edge() const { return reference_edge_; }

protected:
    Point_sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y,
        const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_points, double world_width);

private:
    // update_pixel_alignment, with a pixel-alignment notification when the
    // answer changed.
    void realign();

    float reference_edge_ = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
