// Simple lines as line sequences; simple and picture fills as an area
// sequence with the line sequence of their outline.
#include "map_renderer/pipeline/Sequence_factory.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/pipeline/device_colour.h"
#include "map_renderer/pipeline/points_to_pixels.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/sequences/Placeholder_sequence.h"
#include "map_renderer/sequences/sequence_geometry.h"
#include "map_renderer/symbols/Picture_fill_symbol.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/textures/Glyph_rasterizer.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Textures_manager.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr int area_kind = 3;
// Picture fills get an atlas of their own, whose texture repeats.
constexpr int dedicated_placement = 2;

// The types create_line_sequence accepts; points and multipoints have no segments to draw.
bool is_line_or_area(int type)
{
    return type == Geometry::Geometry_type::Polygon || type == Geometry::Geometry_type::Polyline
        || type == Geometry::Geometry_type::Envelope;
}

bool is_area(const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (!geometry || geometry->is_empty())
        return false;
    const int type = geometry->get_type();
    return type == Geometry::Geometry_type::Polygon || type == Geometry::Geometry_type::Envelope;
}

// Every part of at most two points: drawn segment by segment, the joins
// would have nothing to join.
bool has_short_parts_only(const Geometry::Multi_path& paths)
{
    const int parts = paths.get_path_count();
    for (int i = 0; i < parts; ++i)
        if (paths.get_path_size(i) > 2)
            return false;
    // A geometry without parts also ends here and counts as short.
    return true;
}

// The line builders return null when there is nothing to draw; dropping it here keeps null entries
// out of the result.
void add_made(Multi_sequence& result, std::shared_ptr<Sequence> sequence)
{
    if (sequence)
        result.add(std::move(sequence));
}

// An indexed store draws through its indices, so vertices without indices do not count as
// triangles there.
bool has_triangles(const Sequence& sequence)
{
    const auto& store = sequence.vertex_store();
    return store.indexed ? !store.indices.empty() : store.vertex_count() > 0;
}

// The key for an outline, one sub-order after its fill so that the two sort apart. A sub-order of
// 32767 stays as it is instead of overflowing 16 bits, and the outline then shares the fill's key.
Sort_key above(Sort_key key)
{
    if (key.sub_order != 32767)
        ++key.sub_order;
    return key;
}

// A fill's outline draws when it is a simple line of a style other than
// null that is at least some pixels wide.
const Simple_line_symbol* simple_outline(const Fill_symbol& fill)
{
    const auto& outline = fill.outline();
    if (!outline || outline->type() != Symbol_type::simple_line)
        return nullptr;
    // The type code checked above is what makes this cast valid. The pointer is borrowed from the
    // fill, which must outlive its use.
    return static_cast<const Simple_line_symbol*>(outline.get());
}

bool draws_outline(const Simple_line_symbol* outline)
{
    return outline && outline->style() != Simple_line_symbol::null && outline->pixel_width() > 0;
}

// The picture scaled to the glyph's pixel size, a side of 0 keeping the
// picture's own.
std::shared_ptr<HAL::Image_ARGB_32> picture_fill_image(const std::shared_ptr<HAL::Image_ARGB_32>& picture,
    const Picture_fill_symbol& fill, const Glyph_key& key, std::shared_ptr<Texture_glyph>& glyph)
{
    if (!picture)
        return nullptr;
    // Scaling works in place, so it is done on a copy and the symbol's own picture keeps its size.
    auto image = picture->clone();
    if (!image)
        return nullptr;
    const float k = points_to_pixels();
    // With 96 / 72 pixels per point a width of 10 gives 13.33, cut to 13. A width of 0.5 gives
    // 0.67, cut to 0, and so takes the picture's own width as well.
    int width = truncate_to_int32(k * fill.width());
    int height = truncate_to_int32(k * fill.height());
    if (width == 0)
        width = image->width();
    if (height == 0)
        height = image->height();
    if (image->width() != width || image->height() != height)
        image->scale(width, height);
    // The glyph is set only together with a returned image; the early exits leave it untouched.
    glyph = Texture_glyph::from_size(key, image->width(), image->height());
    return image;
}

} // namespace

std::shared_ptr<Line_sequence> Sequence_factory::create_line_sequence(const Simple_line_symbol& symbol,
    const std::shared_ptr<Geometry::Geometry>& geometry, std::uint32_t device_colour, const Sort_key& draw_key,
    int pick_id, bool selected) const
{
    if (!geometry || geometry->is_empty() || !is_line_or_area(geometry->get_type()))
        return nullptr;
    const auto paths = to_multi_path(geometry);
    const bool envelope = geometry->get_type() == Geometry::Geometry_type::Envelope;
    // Fewer than two points make no segment. Envelopes are exempt from this count.
    if (!paths || (!envelope && paths->get_point_count() < 2))
        return nullptr;
    const float pixel_width = symbol.pixel_width();
    // Written as a negation so that a width that is not a number is refused along with zero and
    // negative ones.
    if (!(pixel_width > 0))
        return nullptr;
    const auto textures = textures_manager();
    const auto glyph = textures ? textures->line_texture(pixel_width, symbol.style()) : nullptr;
    if (!glyph)
        return nullptr;

    const auto origin = sequence_origin_for(geometry.get(), frame_width_);
    auto sequence = Line_sequence::create(glyph->mosaic.lock(), origin.x, origin.y, draw_key, device_colour, pick_id,
        paths->get_point_count() * 4, frame_width_);
    // Without a buffer the sequence is built unindexed.
    sequence->set_indexed(buffer_ && buffer_->index_usage() != 0);
    const float pattern_start = Glyph_rasterizer::line_pattern_start(pixel_width, symbol.style());
    sequence->set_pattern_start(pattern_start);
    // The pattern is fitted only when the rasterizer gives it a start above 0.
    sequence->set_pattern_fit(pattern_start > 0);
    // A solid line counts as wide at any width, another style only above 1.5: a dashed line of 1.5
    // is thin, one of 2 is wide.
    const bool wide = symbol.style() == Simple_line_symbol::solid || symbol.width() > 1.5f;
    const bool short_parts = !envelope && has_short_parts_only(*paths);
    // Selection forces joins on thin patterned lines too, but short parts win over both. A
    // selected two-point line is therefore still drawn by segments, while a wide envelope is
    // always joined.
    const bool joined = (selected || wide) && !short_parts;
    sequence->set_flag2(joined);
    if (joined)
        sequence->add_path_with_joins(*paths, glyph, device_colour, resolution_);
    else
        sequence->add_path_segments(*paths, glyph, device_colour, resolution_);
    // Set only for thin patterned lines with a part of three or more points, or for thin patterned
    // envelopes. It does not depend on selection, so a selected line can be joined and have this
    // set as well.
    sequence->set_no_outline(!wide && !short_parts);
    return sequence;
}

// Grid lines take the ordinary line path with pick id 0 and never as selected.
std::shared_ptr<Line_sequence> Sequence_factory::create_grid_line_sequence(const Simple_line_symbol& symbol,
    const std::shared_ptr<Geometry::Geometry>& geometry, const Sort_key& draw_key) const
{
    return create_line_sequence(symbol, geometry, to_device_colour(symbol.color().value), draw_key, 0, false);
}

// The Multi_sequence is made even when the line itself yields no sequence, so callers get an
// object and not null.
std::shared_ptr<Multi_sequence> Sequence_factory::create_simple_line_sequences(
    const Simple_line_symbol& symbol, const Fill_call& call) const
{
    return std::make_shared<Multi_sequence>(create_line_sequence(
        symbol, call.geometry, to_device_colour(symbol.color().value), call.draw_key, call.pick_id, call.selected));
}

// Makes the still empty area sequence for both kinds of fill; the caller adds the triangles. The
// geometry is dereferenced by neither check nor fallback here, so callers test it with is_area
// first.
std::shared_ptr<Area_sequence> Sequence_factory::create_area_sequence(
    const std::shared_ptr<Texture_glyph>& glyph, std::uint32_t device_colour, const Fill_call& call) const
{
    const auto origin = sequence_origin_for(call.geometry.get(), frame_width_);
    auto area = Area_sequence::create(
        glyph->mosaic.lock(), origin.x, origin.y, call.draw_key, device_colour, call.pick_id, 0, frame_width_);
    area->set_flag2(false);
    area->set_indexed(buffer_ && buffer_->index_usage() != 0);
    return area;
}

std::shared_ptr<Line_sequence> Sequence_factory::default_outline_sequence(
    bool edge, std::uint32_t fill_colour, const Fill_call& call, const Sort_key& key) const
{
    // The default outlines belong to the pipeline that owns the buffer. With no buffer, or an
    // owner of another type, there is no default outline.
    const auto pipeline = std::dynamic_pointer_cast<Vector_pipeline>(buffer_ ? buffer_->owner_context() : nullptr);
    if (!pipeline)
        return nullptr;
    const auto outline = pipeline->default_outline(edge);
    if (!outline)
        return nullptr;
    // The line takes the fill's colour. The outline that is not the edge one is built as selected,
    // which gives it joins even when thin and patterned.
    return create_line_sequence(*outline, call.geometry, fill_colour, key, call.pick_id, !edge);
}

std::shared_ptr<Multi_sequence> Sequence_factory::create_simple_fill_sequences(
    const Simple_fill_symbol& fill, const Fill_call& call) const
{
    // Null means the geometry cannot be filled; an area that merely produces nothing gives an
    // empty result further down.
    if (!is_area(call.geometry))
        return nullptr;
    const auto textures = textures_manager();
    const auto glyph = textures ? textures->fill_pattern_texture(static_cast<unsigned>(fill.style())) : nullptr;
    if (!glyph)
        return nullptr;
    auto result = std::make_shared<Multi_sequence>(2);
    const std::uint32_t fill_colour = to_device_colour(fill.color().value);
    const auto* outline = simple_outline(fill);
    const bool visible_outline = draws_outline(outline);
    bool selected = call.selected;
    // When build_all_ is 0 the area is left out and only the outline part below runs.
    if (build_all_ != 0) {
        auto area = create_area_sequence(glyph, fill_colour, call);
        area->fill(*buffer_->tessellator(), *to_multi_path(call.geometry), *glyph, fill_colour, 1.0, 1.0, resolution_);
        area->set_no_outline(!visible_outline);
        // An area too thin to give triangles would vanish, so it is treated as selected and gets
        // at least a line.
        if (has_triangles(*area))
            result->add(std::move(area));
        else
            selected = true;
    }
    const Sort_key outline_key = above(call.draw_key);
    // The fill's own outline comes first, then the default one for selection, then the edge for
    // solid fills. An unselected solid fill without an outline gets the edge line, while a
    // patterned one in the same state gets none.
    if (visible_outline)
        add_made(*result,
            create_line_sequence(*outline, call.geometry, to_device_colour(outline->color().value), outline_key,
                call.pick_id, selected));
    else if (selected)
        add_made(*result, default_outline_sequence(false, fill_colour, call, outline_key));
    else if (fill.style() == Simple_fill_symbol::solid)
        add_made(*result, default_outline_sequence(true, fill_colour, call, outline_key));
    return result;
}

std::shared_ptr<Multi_sequence> Sequence_factory::create_picture_fill_sequences(
    const Picture_fill_symbol& fill, const Fill_call& call) const
{
    if (!is_area(call.geometry))
        return nullptr;
    auto result = std::make_shared<Multi_sequence>(2);
    const std::uint32_t fill_colour = to_device_colour(fill.color().value);
    bool selected = call.selected;
    if (build_all_ != 0) {
        const auto picture = fill.image();
        // The key is needed before the picture is known to be usable: it names the texture when
        // there is one and the placeholder when there is not.
        const auto key = picture_fill_texture_key(fill);
        if (is_valid_picture(picture)) {
            const auto textures = textures_manager();
            const auto glyph = textures
                ? textures->rasterized_glyph(false, dedicated_placement, key,
                    [&](std::shared_ptr<Texture_glyph>& made) { return picture_fill_image(picture, fill, key, made); })
                : nullptr;
            // A failed glyph ends the whole fill, outline included, with an empty result.
            if (!glyph)
                return result;
            auto area = create_area_sequence(glyph, fill_colour, call);
            area->set_rotation(0, fill.angle());
            area->fill(*buffer_->tessellator(), *to_multi_path(call.geometry), *glyph, fill_colour, fill.xscale(),
                fill.yscale(), resolution_);
            const auto* outline = simple_outline(fill);
            area->set_no_outline(!outline || outline->style() == Simple_line_symbol::null);
            if (has_triangles(*area))
                result->add(std::move(area));
            else
                selected = true;
        } else if (fill.is_pending()) {
            // The picture is still on its way, so a placeholder with its key holds the area's
            // place. Selection is left alone and the outline below is built as usual.
            result->add(Placeholder_sequence::create(key, area_kind));
        } else {
            // No picture and none pending: the selection line is drawn so that the area still
            // shows.
            selected = true;
        }
    }
    const Sort_key outline_key = above(call.draw_key);
    // Unlike a solid simple fill, a picture fill gets no default edge line. Without an outline of
    // its own it has a line only when selected, or when one of the cases above set the flag.
    const auto* outline = simple_outline(fill);
    if (outline && outline->style() != Simple_line_symbol::null)
        add_made(*result,
            create_line_sequence(*outline, call.geometry, to_device_colour(outline->color().value), outline_key,
                call.pick_id, selected));
    else if (selected)
        add_made(*result, default_outline_sequence(false, fill_colour, call, outline_key));
    return result;
}

} // namespace Vexa_runtimecore::Map_renderer
