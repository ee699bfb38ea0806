/*
 * Cuts a bitmap into blocks, files them under a (row, column) key computed from each block's
 * centre, and draws them as textured quads. The centre also decides whether a chunk moves to
 * another container, is updated, goes stale or is released. In update, generations settle which
 * rendering wins, the lower one being the more complete. Textures of chunks dropped by update and
 * release_chunks go to the disposer instead of being freed here.
 */
#include "map_renderer/canvas/Image_container.h"

#include "hal/kit/Bitmap.h"
#include "hal/resources/Texture.h"
#include "hal/targets/Tex_quad_shader_program.h"
#include "map_renderer/map/Graphics_resource_disposer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vexa_runtimecore::Map_renderer {

namespace {

Geometry::Point_2D centre_of(const Geometry::Envelope_2D& e)
{
    return { (e.xmin + e.xmax) / 2, (e.ymin + e.ymax) / 2 };
}

// Edges count as inside, and an empty envelope contains nothing; release_chunks relies on the
// latter to drop everything.
bool inside(const Geometry::Envelope_2D& e, const Geometry::Point_2D& p)
{
    return !e.is_empty() && p.x >= e.xmin && p.x <= e.xmax && p.y >= e.ymin && p.y <= e.ymax;
}

// The 256 × 256 block at (top, left), transparent past the bitmap.
std::shared_ptr<Kit::Bitmap> block_of(const Kit::Bitmap& bitmap, int top, int left)
{
    auto block = std::make_shared<Kit::Bitmap>();
    if (!block->allocate(Image_chunk::size, Image_chunk::size))
        return nullptr;
    // At the right and bottom edges only the remaining pixels are copied: a bitmap 300 wide gives
    // 44 columns for the block at left 256.
    const int columns = std::min(Image_chunk::size, bitmap.width() - left);
    const int rows = std::min(Image_chunk::size, bitmap.height() - top);
    // Rows are copied one by one because the two bitmaps can have different row strides; a pixel
    // takes 4 bytes.
    for (int row = 0; row < rows; ++row)
        std::memcpy(block->pixels() + static_cast<std::size_t>(row) * block->row_bytes(),
            bitmap.pixels() + static_cast<std::size_t>(top + row) * bitmap.row_bytes() + 4 * left,
            static_cast<std::size_t>(columns) * 4);
    return block;
}

void dispose_texture(Graphics_resource_disposer& disposer, Image_chunk& chunk)
{
    if (auto texture = chunk.take_texture())
        disposer.dispose(std::move(texture));
}

} // namespace

std::shared_ptr<Image_container> Image_container::create(
    const Geometry::Envelope_2D& extent, float fade_start, Image_container* source, double resolution)
{
    // The negated test also refuses a NaN resolution.
    if (!(resolution > min_resolution))
        return nullptr;
    std::shared_ptr<Image_container> container(new Image_container(extent, fade_start, resolution));
    if (source) {
        for (auto it = source->m_chunks.begin(); it != source->m_chunks.end();) {
            if (inside(extent, centre_of(it->second->extent()))) {
                // The chunk keeps its key, texture and running fade, so nothing is uploaded again.
                // The key is not recomputed, which requires the source to have the same
                // resolution.
                container->m_chunks[it->first] = it->second;
                it = source->m_chunks.erase(it);
            } else {
                ++it;
            }
        }
    }
    return container;
}

Image_container::Image_container(const Geometry::Envelope_2D& extent, float fade_start, double resolution)
    : m_extent(extent)
    , m_resolution(resolution)
    , m_fade_start(fade_start)
{ }

bool Image_container::has_resolution(double resolution) const
{
    return std::abs(m_resolution - resolution) < std::abs(m_resolution * min_resolution);
}

Image_container::Chunk_key Image_container::key_of(const Geometry::Point_2D& centre) const
{
    const double s = Image_chunk::size * m_resolution;
    // At resolution 2 a block spans 512 map units, so the centre (256, -256) gives row -1, column
    // 0. Rounding down rather than towards zero keeps the blocks on either side of an axis apart.
    return { static_cast<std::int32_t>(std::floor(centre.y / s)), static_cast<std::int32_t>(std::floor(centre.x / s)) };
}

Geometry::Envelope_2D Image_container::block_extent(
    const Geometry::Point_2D& origin, int height, int top, int left) const
{
    const double s = Image_chunk::size * m_resolution;
    const double x = origin.x + left * m_resolution;
    // Bitmap rows run down while map y runs up. With a height of 300, the block at top 256 starts
    // 212 pixels below the origin, because it keeps its full size past the bitmap's edge.
    const double y = origin.y + (height - top - Image_chunk::size) * m_resolution;
    return { x, y, x + s, y + s };
}

bool Image_container::set_image(const Kit::Bitmap& bitmap, const Geometry::Point_2D& origin)
{
    for (int top = 0; top < bitmap.height(); top += Image_chunk::size) {
        for (int left = 0; left < bitmap.width(); left += Image_chunk::size) {
            const auto extent = block_extent(origin, bitmap.height(), top, left);
            auto block = block_of(bitmap, top, left);
            if (!block)
                return false;
            // Generation 0 and opacity 1 mark the block as complete and shown at once, without a
            // fade.
            if (auto chunk = Image_chunk::create(extent, std::move(block), 0, 1.0f))
                m_chunks[key_of(centre_of(extent))] = std::move(chunk);
        }
    }
    m_generation = 0;
    return !m_chunks.empty();
}

bool Image_container::update(Graphics_resource_disposer& disposer, const Kit::Bitmap& bitmap,
    const Geometry::Point_2D& origin, const std::vector<Geometry::Envelope_2D>& regions, std::int32_t generation)
{
    // A bitmap 300 wide updates only the block at left 0, since 256 + 128 is past its edge; one
    // 400 wide updates the block at 256 as well.
    constexpr int half = Image_chunk::size / 2;
    // A block mostly outside the bitmap would replace a shown chunk with a
    // mostly transparent one.
    for (int top = 0; top + half < bitmap.height(); top += Image_chunk::size) {
        for (int left = 0; left + half < bitmap.width(); left += Image_chunk::size) {
            const auto extent = block_extent(origin, bitmap.height(), top, left);
            const auto centre = centre_of(extent);
            if (std::none_of(regions.begin(), regions.end(), [&](const auto& r) { return inside(r, centre); }))
                continue;
            const auto key = key_of(centre);
            const auto found = m_chunks.find(key);
            const bool replaced = found != m_chunks.end();
            if (replaced) {
                // An equal generation replaces the stored chunk, so later snapshots can follow one
                // another. Invalidated chunks hold the largest value and never pass this test.
                if (found->second->generation() < generation)
                    continue;
                dispose_texture(disposer, *found->second);
                m_chunks.erase(found);
            }
            auto block = block_of(bitmap, top, left);
            if (!block)
                return false;
            // A replacement starts opaque so that an area already shown does not blink, and so
            // does a snapshot. Only a new chunk from a complete rendering uses the container's
            // fade start.
            const float start = replaced || generation > 0 ? 1.0f : m_fade_start;
            if (auto chunk = Image_chunk::create(extent, std::move(block), generation, start))
                m_chunks[key] = std::move(chunk);
        }
    }
    // Image_drawable waits for 0 here before it lets go of the previous image.
    m_generation = generation;
    return !m_chunks.empty();
}

void Image_container::invalidate(const Geometry::Envelope_2D& area)
{
    for (const auto& [key, chunk] : m_chunks)
        if (inside(area, centre_of(chunk->extent())))
            chunk->invalidate();
}

void Image_container::release_chunks(Graphics_resource_disposer& disposer, const Geometry::Envelope_2D& keep)
{
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        if (inside(keep, centre_of(it->second->extent()))) {
            ++it;
        } else {
            dispose_texture(disposer, *it->second);
            it = m_chunks.erase(it);
        }
    }
    if (keep.is_empty())
        m_extent.set_empty();
    else
        m_extent.intersect(keep);
}

void Image_container::draw_chunks(const std::shared_ptr<HAL::Device>& device, HAL::Tex_quad_shader_program& program,
    const Geometry::Envelope_2D& visible, const Geometry::Point_2D& origin, bool smooth)
{
    const int filter = smooth ? 1 : 0;
    for (const auto& [key, chunk] : m_chunks) {
        const auto& e = chunk->extent();
        // Testing the overlap first keeps chunks outside the view from being uploaded, so their
        // fades wait until they come into sight.
        if (!e.intersects(visible) || !chunk->ensure_texture(device))
            continue;
        // The corners run lower left, upper left, lower right, upper right.
        const HAL::Tex_quad_shader_program::Corners corners { { { e.xmin - origin.x, e.ymin - origin.y },
            { e.xmin - origin.x, e.ymax - origin.y }, { e.xmax - origin.x, e.ymin - origin.y },
            { e.xmax - origin.x, e.ymax - origin.y } } };
        program.draw_quad(device, chunk->texture(), filter, &corners, std::min(1.0f, chunk->opacity()));
    }
}

bool Image_container::all_shown() const
{
    return std::all_of(m_chunks.begin(), m_chunks.end(), [](const auto& entry) { return entry.second->is_shown(); });
}

} // namespace Vexa_runtimecore::Map_renderer
