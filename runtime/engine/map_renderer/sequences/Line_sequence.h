#pragma once

#include "map_renderer/sequences/Sequence.h"

#include <optional>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Multi_path;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Texture_glyph;

// The triangles of stroked polylines: one textured quad per segment, whose
// cross-section comes from a line texture (the dash pattern along s, the
// line's width along t) and whose width lives in the screen-unit offsets,
// plus small fans that fill the bends. Wrapping sequences are cut where a
// segment passes from one world copy into the next.
class Line_sequence : public Sequence
{
public:
    static std::shared_ptr<Line_sequence> create(std::shared_ptr<Texture_mosaic> texture_source, double origin_x,
        double origin_y, const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_vertices,
        double world_width);

    int type() const override { return line_type; }
    int shader_family() const override { return 2; }

    // Every path of two points or more, its bends joined (a closed path
    // also gets its closing segment, and all its points are bends).
    // `resolution` is map units per screen unit. Throws
    // Internal_error_exception for a segment across more than two world
    // copies; what was written before stays.
    void add_path_with_joins(const Geometry::Multi_path& geometry, const std::shared_ptr<Texture_glyph>& glyph,
        std::uint32_t argb, double resolution);
    // The paths added with joins extruded again at a new resolution (their
    // width lives in map units); nothing for a sequence without them.
    void extrude_joined_again(double resolution);
    // The same without joins.
    void add_path_segments(const Geometry::Multi_path& geometry, const std::shared_ptr<Texture_glyph>& glyph,
        std::uint32_t argb, double resolution);
    // Where every path starts along the line texture, in its pixels from
    // its left edge (0 until set); for the paths added after.
    void set_pattern_start(double pixels) { pattern_start_ = pixels; }
    // Whether every path added after stretches or shrinks the pattern to a
    // whole number of periods at the resolution it is added at (the nearest,
    // at least one), so that a dash centred on its start also ends it, as
    // canvases dash simple lines.
    void set_pattern_fit(bool on) { fit_pattern_ = on; }

protected:
    Line_sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y, const Sort_key& key,
        std::uint32_t argb, int pick_id, int reserve_vertices, double world_width);

private:
    // What add_path_with_joins was given, kept for extrude_joined_again.
    struct Joined_paths
    {
        std::shared_ptr<const Geometry::Multi_path> geometry;
        std::shared_ptr<Texture_glyph> glyph;
        std::uint32_t argb;
    };

    // What one segment takes from the line glyph and the call.
    struct Stroke
    {
        double e1;
        double e2;
        double t1;
        double t2;
        double pattern_length;
        double limit;
        std::uint32_t argb;
        double resolution;
        double distance;
    };

    void add_paths(const Geometry::Multi_path& geometry, const Texture_glyph& glyph, std::uint32_t argb,
        double resolution, bool joins);
    // A segment between two map points with its optional neighbours (map
    // points), cut at the world edge when it crosses it.
    void add_map_segment(Stroke& stroke, const Geometry::Point_2D& a_map, const Geometry::Point_2D& b_map,
        const std::optional<Geometry::Point_2D>& before, const std::optional<Geometry::Point_2D>& after);
    // One segment in local coordinates.
    void add_segment(Stroke& stroke, const Geometry::Point_2D& p, const Geometry::Point_2D& q,
        const std::optional<Geometry::Point_2D>& before, const std::optional<Geometry::Point_2D>& after);
    // The three triangles of one join at `at`; answers the vertex number of
    // the body corner it shares (F).
    int add_join(const Stroke& stroke, const Geometry::Point_2D& at, const Geometry::Point_2D& n,
        const Geometry::Point_2D& c, double half, const Geometry::Point_2D& extension, double s_edge, double s_body);

    // The world copy of a map x: floor((x + W/2) / W) while wrapping, else 0.
    double frame_of(double x) const;
    Geometry::Point_2D local_in_frame(const Geometry::Point_2D& map, double frame) const;

    std::vector<Joined_paths> joined_paths_;
    double pattern_start_ = 0;
    bool fit_pattern_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
