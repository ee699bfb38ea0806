#pragma once

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/canvas/Image_chunk.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Device;
class Tex_quad_shader_program;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Graphics_resource_disposer;

// A georeferenced image cut into 256 × 256 chunks on a grid shared by every
// container of the same resolution, so chunks keep their keys when they move
// between containers.
class Image_container
{
public:
    // (row, column): ordered by row, then column.
    using Chunk_key = std::pair<std::int32_t, std::int32_t>;
    // Resolutions at or below this make no container.
    static constexpr double min_resolution = 0x1p-52;

    // Null for a resolution not above 2^-52. The chunks of `source` whose
    // centre lies inside `extent` move to the new container.
    static std::shared_ptr<Image_container> create(
        const Geometry::Envelope_2D& extent, float fade_start, Image_container* source, double resolution);

    // Replaces the chunks with the bitmap's blocks (row 0 at the top, `origin`
    // its lower-left map corner); false when no chunk was made or a block
    // could not be allocated.
    bool set_image(const Kit::Bitmap& bitmap, const Geometry::Point_2D& origin);
    // Replaces the blocks whose centre pixel lies inside the bitmap and whose
    // centre lies in a region, unless the stored chunk comes from a more
    // complete rendering (a lower generation). Replaced textures go to the
    // disposer.
    bool update(Graphics_resource_disposer& disposer, const Kit::Bitmap& bitmap, const Geometry::Point_2D& origin,
        const std::vector<Geometry::Envelope_2D>& regions, std::int32_t generation);
    // Marks the chunks whose centre lies inside `area` out of date: they stay
    // shown until any rendering of their place replaces them.
    void invalidate(const Geometry::Envelope_2D& area);
    // Drops every chunk whose centre lies outside `keep`, its texture to the
    // disposer.
    void release_chunks(Graphics_resource_disposer& disposer, const Geometry::Envelope_2D& keep);

    // Draws the chunks that overlap `visible` (map units) in key order, each
    // at its own fade opacity, as quads relative to `origin`; a chunk is
    // uploaded when it is first drawn. The program has begun.
    void draw_chunks(const std::shared_ptr<HAL::Device>& device, HAL::Tex_quad_shader_program& program,
        const Geometry::Envelope_2D& visible, const Geometry::Point_2D& origin, bool smooth);
    // Every chunk fully shown (true without chunks).
    bool all_shown() const;

    Chunk_key key_of(const Geometry::Point_2D& centre) const;
    const std::map<Chunk_key, std::shared_ptr<Image_chunk>>& chunks() const { return m_chunks; }
    const Geometry::Envelope_2D& extent() const { return m_extent; }
    double resolution() const { return m_resolution; }
    // Equal to the container's resolution within its last bits.
    bool has_resolution(double resolution) const;
    std::int32_t generation() const { return m_generation; }

private:
    Image_container(const Geometry::Envelope_2D& extent, float fade_start, double resolution);
    // The chunk extent of the block at (top, left) of a bitmap `height` high.
    Geometry::Envelope_2D block_extent(const Geometry::Point_2D& origin, int height, int top, int left) const;

    std::map<Chunk_key, std::shared_ptr<Image_chunk>> m_chunks;
    Geometry::Envelope_2D m_extent;
    double m_resolution;
    float m_fade_start;
    std::int32_t m_generation = std::numeric_limits<std::int32_t>::max();
};

} // namespace Vexa_runtimecore::Map_renderer
