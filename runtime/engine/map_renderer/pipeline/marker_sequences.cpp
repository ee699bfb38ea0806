// Simple and picture markers as point sequences: one quad of the marker's
// glyph at every anchor point of the geometry.
#include "map_renderer/pipeline/Sequence_factory.h"

#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "geometry/model/Geometry.h"
#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/anchor_points.h"
#include "map_renderer/pipeline/device_colour.h"
#include "map_renderer/pipeline/points_to_pixels.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Placeholder_sequence.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/sequences/sequence_geometry.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/simple_cim_builders.h"
#include "map_renderer/textures/Glyph_rasterizer.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Textures_manager.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr int glyph_margin = 10;
constexpr int picture_border = 4;
constexpr int point_kind = 1;

// The marker's own rasterizer form, upright and unmoved (the quads turn and
// move it), drawn with a margin for its halo.
std::shared_ptr<HAL::Image_ARGB_32> simple_marker_image(
    const Simple_marker_symbol& marker, const Glyph_key& key, std::shared_ptr<Texture_glyph>& glyph)
{
    const auto& outline = marker.outline();
    const auto symbol = simple_marker_to_cim(marker.style(), marker.width(), marker.color(),
        outline ? outline->style() : Simple_line_symbol::null, outline ? outline->color() : Color(),
        outline ? outline->width() : 0.0, 0, 0, 0);
    if (!symbol || symbol->get_layer_count() == 0)
        return nullptr;
    const auto layer = std::dynamic_pointer_cast<Cim_rasterizer::Marker_layer>(symbol->get_layer(0));
    const auto cim_marker = layer ? layer->get_marker() : nullptr;
    if (!cim_marker)
        return nullptr;
    const auto extent = cim_marker->query_envelope();
    const float k = points_to_pixels();
    float width = 0;
    float height = 0;
    if (!extent.is_empty()) {
        width = static_cast<float>(extent.xmax - extent.xmin) * k;
        height = static_cast<float>(extent.ymax - extent.ymin) * k;
    }
    Glyph_rasterizer rasterizer;
    Geometry::Point_2D anchor;
    Geometry::Point_2D box_min;
    Geometry::Point_2D box_max;
    auto image = rasterizer.create_symbol_image(
        cim_marker, width, height, glyph_margin, glyph_margin, anchor, box_min, box_max);
    if (!image)
        return nullptr;
    glyph = Texture_glyph::from_box(
        key, box_min.x, box_min.y, box_max.x, box_max.y, anchor.x, anchor.y, image->width(), image->height());
    return image;
}

// The picture at its pixel size inside a transparent border of 4 pixels,
// anchored at the bordered centre moved by the marker's anchor.
std::shared_ptr<HAL::Image_ARGB_32> picture_marker_image(
    const Picture_marker_symbol& marker, const Glyph_key& key, std::shared_ptr<Texture_glyph>& glyph)
{
    const auto size = picture_pixel_size(marker);
    std::shared_ptr<HAL::Image_ARGB_32> picture;
    if (size.tiny) {
        picture = HAL::Image_ARGB_32::create();
    } else {
        const auto current = marker.image();
        if (!current)
            return nullptr;
        picture = current->clone();
        if (picture->width() != size.width || picture->height() != size.height)
            picture->scale(size.width, size.height);
    }
    const int w = std::max(picture->width(), 0);
    const int h = std::max(picture->height(), 0);
    auto bordered = HAL::Image_ARGB_32::create(w + 2 * picture_border, h + 2 * picture_border);
    if (!bordered || !bordered->is_valid())
        return nullptr;
    if (picture->is_valid())
        bordered->draw_other_image_into_image(*picture, picture_border, picture_border);
    const double anchor_x = (w + 2 * picture_border) * 0.5 + marker.xanchor();
    const double anchor_y = (h + 2 * picture_border) * 0.5 + marker.yanchor();
    glyph = Texture_glyph::from_box(
        key, 0, 0, bordered->width(), bordered->height(), anchor_x, anchor_y, size.width, size.height);
    return bordered;
}

} // namespace

std::shared_ptr<Multi_sequence> Sequence_factory::create_marker_sequences(
    const Symbol& symbol, const Anchor_call& call) const
{
    if (build_all_ == 0)
        return std::make_shared<Multi_sequence>();
    // The type code names the class (the dispatch sends only these two).
    const bool is_picture = symbol.type() == Symbol_type::picture_marker;
    const auto* picture = is_picture ? static_cast<const Picture_marker_symbol*>(&symbol) : nullptr;
    const auto* simple = is_picture ? nullptr : static_cast<const Simple_marker_symbol*>(&symbol);
    const auto& marker = static_cast<const Marker_symbol&>(symbol);
    Glyph_key key {};
    if (picture)
        key = picture_texture_key(*picture);
    if (!draws_at_anchors(call.geometry))
        return nullptr;
    if (picture && !is_valid_picture(picture->image()) && picture->is_pending())
        return std::make_shared<Multi_sequence>(Placeholder_sequence::create(key, point_kind));

    const auto textures = textures_manager();
    if (!textures)
        return nullptr;
    if (simple)
        key = simple_marker_texture_key(*simple);
    // One captured reference keeps the generator inside std::function's
    // own storage: a cached glyph costs no allocation.
    const struct
    {
        const Simple_marker_symbol* simple;
        const Picture_marker_symbol* picture;
        const Glyph_key& key;
    } inputs { simple, picture, key };
    const auto glyph
        = textures->rasterized_glyph(marker.halo_flag() != 0, 0, key, [&inputs](std::shared_ptr<Texture_glyph>& made) {
              return inputs.simple ? simple_marker_image(*inputs.simple, inputs.key, made)
                                   : picture_marker_image(*inputs.picture, inputs.key, made);
          });
    if (!glyph)
        return nullptr;

    const double angle = normalize_angle(static_cast<double>(call.angle) + marker.angle());
    const auto origin = sequence_origin_for(call.geometry.get(), frame_width_);
    // Picture markers take the symbol's colour; simple markers white, so
    // that the glyph's own colours show.
    const std::uint32_t argb = picture ? to_device_colour(marker.color().value) : 0xffffffffu;
    auto sequence = Point_sequence::create(glyph->mosaic.lock(), origin.x, origin.y, call.draw_key, argb, call.pick_id,
        anchor_count(*call.geometry, false), frame_width_);
    // New point sequences are not joined (flag 2 clear).
    sequence->set_rotation(marker.angle_alignment() == 1 ? 1 : 0, 0);
    sequence->set_indexed(buffer_ && buffer_->index_usage() != 0);

    const float k = points_to_pixels();
    const Geometry::Point_2D offset { marker.xoffset() * k, marker.yoffset() * k };
    // The call's offsets are where the marker turns about, as graphics
    // rotate and scale their markers in place: the anchor when zero, the
    // marker's own offset for a marker turning in place.
    const Geometry::Point_2D rotation_centre { call.offset_x * k, call.offset_y * k };
    const double quad_angle = angle < 0 ? angle + 360 : angle;
    for_each_anchor_point(*call.geometry, false, [&](Geometry::Point_2D point) {
        sequence->add_marker(*glyph, point, offset, argb, rotation_centre, quad_angle);
    });
    return std::make_shared<Multi_sequence>(std::move(sequence));
}

} // namespace Vexa_runtimecore::Map_renderer
