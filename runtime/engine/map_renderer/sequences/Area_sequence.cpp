/*
 * Fills polygons with a repeating tile by choosing a tile-sized frame near the polygon and letting
 * the tessellator write the triangles into the sequence. The frame fixes both the size and the
 * phase of the texture. Objects come from create, since fill needs a shared_ptr owner to pass the
 * sequence on.
 */
#include "map_renderer/sequences/Area_sequence.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "map_renderer/sequences/Sequence_tessellator.h"
#include "map_renderer/textures/Texture_glyph.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

Area_sequence::Area_sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y,
    const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_vertices, double world_width)
    : Sequence(std::move(texture_source), origin_x, origin_y, key, argb, pick_id, reserve_vertices, world_width)
{
    // The flag is cleared because pixel_aligned() works out its answer from the rotation at each
    // call.
    set_flag(flag_pixel_aligned, false);
    set_flag(flag_rotates_with_map, false);
}

std::shared_ptr<Area_sequence> Area_sequence::create(std::shared_ptr<Texture_mosaic> texture_source, double origin_x,
    double origin_y, const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_vertices, double world_width)
{
    return std::shared_ptr<Area_sequence>(new Area_sequence(
        std::move(texture_source), origin_x, origin_y, key, argb, pick_id, reserve_vertices, world_width));
}

bool Area_sequence::pixel_aligned() const
{
    // The remainder allows for float noise: 180.005 leaves about 0.005 and passes, 45 does not.
    return !rotates_with_map() && std::fabs(std::fmod(static_cast<double>(rotation()), 90.0)) < 0.01;
}

void Area_sequence::fill(Sequence_tessellator& tessellator, const Geometry::Multi_path& polygon,
    const Texture_glyph& fill_glyph, std::uint32_t argb, double scale_x, double scale_y, double resolution)
{
    fill_colour_ = argb;
    Geometry::Point_2D centre;
    const int count = polygon.get_point_count();
    for (int i = 0; i < count; ++i) {
        const Geometry::Point_2D p = polygon.get_xy(i);
        centre.x += p.x;
        centre.y += p.y;
    }
    // A polygon without vertices skips the division by zero.
    if (count > 0) {
        centre.x /= count;
        centre.y /= count;
    }
    const double w = fill_glyph.width * scale_x;
    const double h = fill_glyph.height * scale_y;
    tile_aspect_ = static_cast<float>(h / w);
    // The area shader puts the frame's corner at the middle of a tile, so
    // the corner goes half a tile away from the tile corners of the canvas
    // (whole tiles from 0), taken near the polygon to keep the texture
    // coordinates small numbers.
    const auto in_phase = [resolution](double at, double tile) {
        // With a tile of 8 pixels and a resolution of 2 the period is 16, so 103 gives
        // round(5.9375) = 6 and snaps to 6.5 * 16 = 104.
        const double period = tile * resolution;
        const double snapped = (std::round(at / period - 0.5) + 0.5) * period;
        // A resolution of 0 makes the period 0 and the quotient infinite or NaN; the unsnapped
        // centre is then used.
        return std::isfinite(snapped) && period > 0 ? snapped : at;
    };
    centre = { in_phase(centre.x, w), in_phase(centre.y, h) };
    Geometry::Envelope_2D frame;
    frame.set_coords(centre.x, centre.y, centre.x + w, centre.y + h);

    // The tessellator belongs to the caller and may have served another sequence, so its wrapping
    // is set before each use.
    tessellator.set_wrapping((flags() & flag_world_wrapping) != 0, vertex_store().origin, world_width());
    const auto self = std::static_pointer_cast<Area_sequence>(shared_from_this());
    if (tessellator.tessellate_into(self, frame, polygon) != 0)
        // spelled as published; do not correct
        throw Common::Internal_error_exception("Area sequence tesselation failed", Common::facility_map_rendering);
}

} // namespace Vexa_runtimecore::Map_renderer
