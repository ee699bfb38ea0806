#pragma once

#include "map_renderer/sequences/Sequence.h"

namespace Vexa_runtimecore::Geometry {
class Multi_path;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Sequence_tessellator;
class Texture_glyph;

// The triangles of filled polygons, textured with a repeating fill tile
// whose coordinates are measured in tile heights.
class Area_sequence : public Sequence
{
public:
    static std::shared_ptr<Area_sequence> create(std::shared_ptr<Texture_mosaic> texture_source, double origin_x,
        double origin_y, const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_vertices,
        double world_width);

    int type() const override { return area_type; }
    int shader_family() const override { return 3; }
    bool draws_halo() const override { return false; }
    // Screen-relative and turned by a multiple of 90 degrees.
    bool pixel_aligned() const override;

    // Tessellates the polygon into the sequence in the fill colour, with
    // the tile of the glyph's size times the scales. The tiles are centred
    // on the centre of the polygon's vertices or, given the map units per
    // pixel the sequence is drawn at, fall where canvases put them at that
    // resolution: whole tiles from map coordinate 0. Throws
    // Internal_error_exception when the tessellator fails; what was written
    // stays.
    void fill(Sequence_tessellator& tessellator, const Geometry::Multi_path& polygon, const Texture_glyph& fill_glyph,
        std::uint32_t argb, double scale_x, double scale_y, double resolution = 0);

    std::uint32_t fill_colour() const { return fill_colour_; }
    // Tile height / tile width.
    float tile_aspect() const { return tile_aspect_; }

protected:
    Area_sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y, const Sort_key& key,
        std::uint32_t argb, int pick_id, int reserve_vertices, double world_width);

private:
    std::uint32_t fill_colour_ = 0;
    float tile_aspect_ = 1;
};

} // namespace Vexa_runtimecore::Map_renderer
