// Text symbols as text sequences: a text symbol (260) as one rasterised label
// per anchor, any other text (the texture font symbol, 261) glyph by glyph
// from the glyph atlases, with a background box and a border pass.
#include "map_renderer/pipeline/Sequence_factory.h"

#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "labeling/engine/Label_layout.h"
#include "labeling/text/Glyph_runs.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/Text_layout.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Placed_text_cache.h"
#include "map_renderer/pipeline/anchor_points.h"
#include "map_renderer/pipeline/device_colour.h"
#include "map_renderer/pipeline/points_to_pixels.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Text_sequence.h"
#include "map_renderer/sequences/sequence_geometry.h"
#include "map_renderer/symbols/Color.h"
#include "map_renderer/symbols/Text_symbol.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Textures_manager.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Room around a label image, so that its antialiased edges are not cut.
constexpr int label_margin = 5;
// Room around one glyph of the atlas, for the selection halo of the
// textures manager.
constexpr float text_glyph_margin = 2;
constexpr int text_pass_kind = 262;
constexpr int border_pass_kind = 263;
constexpr unsigned solid_white_pattern = 6;
constexpr int glyph_flags_detail = 4;

bool has_alpha(std::uint32_t colour)
{
    return (colour >> 24) != 0;
}

// The border the layout pads the box with, in points: none when it is not
// drawn.
float drawn_border(const Text_properties& properties)
{
    return has_alpha(properties.border_line_color) ? properties.border_line_size : 0.0f;
}

// The label: the laid-out text inside the margin, its glyph anchored where
// the alignments put the anchor point.
std::shared_ptr<HAL::Image_ARGB_32> label_image(Text_symbol& symbol, std::shared_ptr<Texture_glyph>& glyph)
{
    const auto font = symbol.font();
    if (!font)
        return nullptr;
    const Text_properties& properties = symbol.properties();
    const Glyph_runs runs = symbol.layout()->layout(font, drawn_border(properties), symbol.text(),
        properties.horizontal_alignment, properties.vertical_alignment, 2, 0);
    auto bitmap = runs.draw(label_margin, label_margin, properties.style());
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0)
        return nullptr;
    const auto anchor = Text_layout::anchor_in_box(runs.width, runs.height, properties.horizontal_alignment,
        properties.vertical_alignment, font->negative_descent());
    const int w = bitmap->width();
    const int h = bitmap->height();
    auto image = HAL::Image_ARGB_32::create(std::move(bitmap));
    if (!image || !image->is_valid())
        return nullptr;
    glyph = Texture_glyph::from_box(
        Sequence_factory::text_texture_key(symbol), 0, 0, w, h, label_margin + anchor.x, label_margin + anchor.y, w, h);
    return image;
}

// Everything the layout of a glyph-by-glyph text depends on.
std::string placed_text_key(const Text_symbol& symbol, const Font_description& font, float border)
{
    const Text_properties& properties = symbol.properties();
    std::string key = symbol.text();
    key.push_back('\0');
    key += font.family;
    const std::int32_t numbers[] = { font.name_hash, font.packed_key, font.flags, properties.horizontal_alignment,
        properties.vertical_alignment, properties.right_to_left ? 1 : 0 };
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    const float sizes[] = { font.size, border };
    key.append(reinterpret_cast<const char*>(sizes), sizeof sizes);
    return key;
}

Placed_text place_text(
    const Text_symbol& symbol, const Text_layout& layout, const std::shared_ptr<Skia_font>& font, float border)
{
    const Text_properties& properties = symbol.properties();
    const Glyph_runs runs = layout.layout(font, border, symbol.text(), properties.horizontal_alignment,
        properties.vertical_alignment, glyph_flags_detail, 0);
    Placed_text placed;
    placed.width = runs.width;
    placed.height = runs.height;
    for (const Glyph_run& run : runs.runs) {
        const auto line = static_cast<std::size_t>(std::max(run.line_index, 0));
        if (placed.lines.size() <= line)
            placed.lines.resize(line + 1);
        std::vector<Placed_text::Glyph>& glyphs = placed.lines[line];
        const bool positioned = run.positions.size() >= 2 * run.glyph_ids.size();
        for (std::size_t i = 0; i < run.glyph_ids.size(); ++i) {
            const float x = run.origin_x + (positioned ? run.positions[2 * i] : 0.0f);
            const float y = run.origin_y + (positioned ? run.positions[2 * i + 1] : 0.0f);
            glyphs.push_back({ run.glyph_ids[i], x, runs.height - y });
        }
    }
    return placed;
}

// One glyph in white for the pass, the pen point its anchor.
std::shared_ptr<HAL::Image_ARGB_32> glyph_image(const Skia_font& font, std::uint32_t id, int pass_kind, float border,
    const Glyph_key& key, std::shared_ptr<Texture_glyph>& glyph)
{
    Cim_rasterizer::Text_style style;
    style.text_color = 0xFFFFFFFFu;
    style.outline_color = 0xFFFFFFFFu;
    style.outline_width = border;
    const std::int32_t flags = pass_kind == border_pass_kind ? Physical_font::halo_pass : Physical_font::fill_pass;
    auto bitmap = font.rasterize_glyph(id, style, flags, text_glyph_margin, text_glyph_margin);
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0)
        return nullptr;
    const int w = bitmap->width();
    const int h = bitmap->height();
    auto image = HAL::Image_ARGB_32::create(std::move(bitmap));
    if (!image || !image->is_valid())
        return nullptr;
    // The rasterizer's halo in pixels, as it pads the glyph.
    const float halo = border > 0 ? border * points_to_pixels() : 0.0f;
    glyph = Texture_glyph::from_box(
        key, 0, 0, w, h, text_glyph_margin + halo, text_glyph_margin + halo + font.ascent(), w, h);
    return image;
}

// The box anchored at the anchor point by the alignments, moved by the
// symbol's offsets: its bottom-left corner in pixels, y up.
Geometry::Point_2D box_corner(const Text_symbol& symbol, const Placed_text& placed, const Skia_font& font)
{
    const float k = points_to_pixels();
    const Text_properties& properties = symbol.properties();
    Geometry::Point_2D corner { symbol.xoffset() * k, symbol.yoffset() * k };
    if (properties.horizontal_alignment == Cim_rasterizer::Text_style::right)
        corner.x -= placed.width;
    else if (properties.horizontal_alignment == Cim_rasterizer::Text_style::center)
        corner.x -= placed.width / 2;
    if (properties.vertical_alignment == Cim_rasterizer::Text_style::top)
        corner.y -= placed.height;
    else if (properties.vertical_alignment == Cim_rasterizer::Text_style::middle)
        corner.y -= placed.height / 2;
    else if (properties.vertical_alignment == Cim_rasterizer::Text_style::baseline)
        corner.y += font.negative_descent();
    return corner;
}

// The margin of a background box: a tenth of the font's height, at least
// one pixel.
float background_margin(const Skia_font& font)
{
    return std::max(1.0f, std::round(0.1f * (font.ascent() - font.negative_descent())));
}

// No view is wider than this many pixels; a glyph farther from its anchor
// than the view's width past the view's far edge is never seen, whatever the
// anchor's place. Bounds the quads of very long texts.
constexpr double max_view_side = 8192;
constexpr double glyph_reach = 2 * max_view_side;

bool within_reach(const Geometry::Point_2D& corner, const Placed_text::Glyph& glyph)
{
    return std::fabs(corner.x + glyph.x) <= glyph_reach && std::fabs(corner.y + glyph.y) <= glyph_reach;
}

// A glyph a layout along a line placed, not too far from its anchor.
bool placed_within_reach(const Glyph_run& run, std::size_t i)
{
    if (i < run.flags.size() && (run.flags[i] & Glyph_run::unplaced))
        return false;
    const float x = run.positions[2 * i];
    const float y = run.positions[2 * i + 1];
    const float angle = i < run.angles.size() ? run.angles[i] : 0.0f;
    return std::fabs(x) <= glyph_reach && std::fabs(y) <= glyph_reach && std::isfinite(angle);
}

double positive_degrees(double normalized)
{
    return normalized < 0 ? normalized + 360 : normalized;
}

void finish_text_sequence(std::shared_ptr<Text_sequence>& sequence, const Text_symbol& symbol, Multi_sequence& result)
{
    if (!sequence)
        return;
    sequence->set_flag2(false);
    sequence->set_rotation(symbol.angle_alignment() == Marker_symbol::map ? 1 : 0, 0);
    result.add(std::move(sequence));
    sequence.reset();
}

} // namespace

std::shared_ptr<Multi_sequence> Sequence_factory::create_text_sequences(Text_symbol& symbol,
    const std::shared_ptr<Geometry::Geometry>& geometry, const Sort_key& draw_key, float angle, int pick_id,
    double offset_x, double offset_y) const
{
    if (build_all_ == 0)
        return std::make_shared<Multi_sequence>();
    const Anchor_call call { geometry, draw_key, angle, pick_id, offset_x, offset_y };
    return symbol.type() == Symbol_type::text ? create_label_sequences(symbol, call)
                                              : create_glyph_text_sequences(symbol, call);
}

std::shared_ptr<Multi_sequence> Sequence_factory::create_label_sequences(
    Text_symbol& symbol, const Anchor_call& call) const
{
    if (!draws_at_anchors(call.geometry))
        return nullptr;
    const auto textures = textures_manager();
    if (!textures)
        return nullptr;
    const auto glyph = textures->rasterized_glyph(symbol.halo_flag() != 0, Textures_manager::dedicated_placement,
        text_texture_key(symbol),
        [&symbol](std::shared_ptr<Texture_glyph>& made) { return label_image(symbol, made); });
    if (!glyph)
        return nullptr;

    const double angle = positive_degrees(normalize_angle(static_cast<double>(call.angle) + symbol.angle()));
    const auto origin = sequence_origin_for(call.geometry.get(), frame_width_);
    constexpr std::uint32_t white = 0xffffffffu;
    auto sequence = Text_sequence::create(glyph->mosaic.lock(), origin.x, origin.y, call.draw_key, white, call.pick_id,
        anchor_count(*call.geometry, true), frame_width_);
    sequence->set_text_glyph(glyph);
    sequence->set_flag2(false);
    sequence->set_rotation(symbol.angle_alignment() == Marker_symbol::map ? 1 : 0, 0);
    sequence->set_indexed(buffer_ && buffer_->index_usage() != 0);

    // The label turns about the anchor point moved by the offsets, as the
    // symbol's envelope does.
    const float k = points_to_pixels();
    const Geometry::Point_2D offset { symbol.xoffset() * k + call.offset_x * k,
        symbol.yoffset() * k + call.offset_y * k };
    for_each_anchor_point(*call.geometry, true,
        [&](Geometry::Point_2D point) { sequence->add_marker(*glyph, point, offset, white, offset, angle); });
    return std::make_shared<Multi_sequence>(std::move(sequence));
}

std::shared_ptr<Text_sequence> Sequence_factory::start_text_sequence(const std::shared_ptr<Texture_glyph>& glyph,
    std::uint32_t argb, int quad_count, const Anchor_call& call, Sort_key& key) const
{
    const auto origin = sequence_origin_for(call.geometry.get(), frame_width_);
    auto sequence = Text_sequence::create(
        glyph->mosaic.lock(), origin.x, origin.y, key, argb, call.pick_id, quad_count, frame_width_);
    sequence->set_indexed(buffer_ && buffer_->index_usage() != 0);
    if (key.sub_order != 32767)
        ++key.sub_order;
    return sequence;
}

std::shared_ptr<Multi_sequence> Sequence_factory::create_glyph_text_sequences(
    Text_symbol& symbol, const Anchor_call& call) const
{
    if (!draws_at_anchors(call.geometry))
        return nullptr;
    const auto textures = textures_manager();
    const auto font = symbol.font();
    if (!textures || !font)
        return nullptr;
    const Text_properties& properties = symbol.properties();
    const float k = points_to_pixels();
    const bool bordered = k * properties.border_line_size > 0 && has_alpha(properties.border_line_color);
    const float border = bordered ? properties.border_line_size : 0.0f;
    const int border_pixels = truncate_to_int32(k * border);
    const std::uint32_t pass_colours[]
        = { to_device_colour(properties.text_color), to_device_colour(properties.border_line_color) };
    const int pass_kinds[] = { text_pass_kind, border_pass_kind };
    const int passes = bordered ? 2 : 1;

    const Font_description& description = font->description();
    const std::shared_ptr<const Text_layout> layout = symbol.layout();
    const auto* label_layout = dynamic_cast<const Label_layout*>(layout.get());
    // A label that follows a line: its layout puts every glyph on its own
    // place round the anchor (pixels, y up), turned to the line, in place
    // of a box. Each label's places are its own: nothing to cache.
    std::optional<Glyph_runs> along_line;
    if (label_layout != nullptr && label_layout->follows_line())
        along_line = layout->layout(font, border, symbol.text(), properties.horizontal_alignment,
            properties.vertical_alignment, glyph_flags_detail, 0);
    // Straight text keeps to the box of its own layout.
    const Text_layout& straight = label_layout != nullptr ? *label_layout->glyph_metrics() : *layout;
    std::shared_ptr<const Placed_text> placed;
    Geometry::Point_2D corner;
    if (!along_line) {
        placed = Placed_text_cache::instance().find_or_make(placed_text_key(symbol, description, border),
            [&] { return place_text(symbol, straight, font, border); });
        corner = box_corner(symbol, *placed, *font);
    }
    // The glyphs turn about the anchor point moved by the caller's offset.
    const Geometry::Point_2D centre { call.offset_x * k, call.offset_y * k };
    const double angle = positive_degrees(normalize_angle(static_cast<double>(call.angle) + symbol.angle()));
    // Glyphs along a line move by the symbol's and the caller's offsets.
    const Geometry::Point_2D shift { symbol.xoffset() * k + centre.x, symbol.yoffset() * k + centre.y };

    std::shared_ptr<Texture_glyph> background;
    std::uint32_t background_colour = 0;
    // A box behind a text bent along a line would cover the line.
    if (has_alpha(properties.background_color) && !along_line) {
        background = textures->fill_pattern_texture(solid_white_pattern);
        background_colour = to_device_colour(properties.background_color);
    }

    auto result = std::make_shared<Multi_sequence>();
    std::shared_ptr<Text_sequence> current;
    Sort_key key = call.draw_key;
    // A new sequence where the atlas or the alpha changes.
    const auto sequence_for = [&](const std::shared_ptr<Texture_glyph>& glyph, std::uint32_t argb, std::size_t quads) {
        if (!current || current->texture_source() != glyph->mosaic.lock()
            || current->base_alpha() != static_cast<std::uint8_t>(argb >> 24)) {
            finish_text_sequence(current, symbol, *result);
            current = start_text_sequence(glyph, argb, static_cast<int>(quads), call, key);
        }
        return current.get();
    };

    for_each_anchor_point(*call.geometry, true, [&](Geometry::Point_2D point) {
        if (background) {
            const float margin = background_margin(*font);
            Texture_glyph box = *background;
            box.left = static_cast<float>(corner.x) - margin;
            box.right = static_cast<float>(corner.x) + placed->width + margin;
            box.bottom = static_cast<float>(corner.y) - margin;
            box.top = static_cast<float>(corner.y) + placed->height + margin;
            sequence_for(background, background_colour, 1)
                ->add_marker(box, point, centre, background_colour, centre, angle);
        }
        for (int pass = passes - 1; pass >= 0; --pass) {
            const int kind = pass_kinds[pass];
            const std::uint32_t colour = pass_colours[pass];
            const auto glyph_of = [&](std::uint32_t id) {
                const Glyph_key glyph_key = glyph_texture_key(symbol.type(), description, kind, id, border_pixels);
                return textures->rasterized_glyph(
                    true, Textures_manager::shared_placement, glyph_key, [&](std::shared_ptr<Texture_glyph>& made) {
                        return glyph_image(*font, id, kind, border, glyph_key, made);
                    });
            };
            if (along_line) {
                for (const Glyph_run& run : along_line->runs) {
                    if (run.positions.size() < 2 * run.glyph_count())
                        continue;
                    for (std::size_t i = 0; i < run.glyph_count(); ++i) {
                        if (!placed_within_reach(run, i))
                            continue;
                        const auto glyph = glyph_of(run.glyph_ids[i]);
                        // Turned about its own pen point.
                        const Geometry::Point_2D at { shift.x + run.positions[2 * i],
                            shift.y + run.positions[2 * i + 1] };
                        const double turn = i < run.angles.size() ? run.angles[i] : 0.0;
                        sequence_for(glyph, colour, run.glyph_count())
                            ->add_marker(*glyph, point, at, colour, at, positive_degrees(normalize_angle(angle + turn)));
                    }
                }
                continue;
            }
            for (const auto& line : placed->lines) {
                for (const Placed_text::Glyph& g : line) {
                    if (!within_reach(corner, g))
                        continue;
                    const auto glyph = glyph_of(g.id);
                    const Geometry::Point_2D at { std::round(corner.x + g.x) + centre.x,
                        std::round(corner.y + g.y) + centre.y };
                    sequence_for(glyph, colour, line.size())->add_marker(*glyph, point, at, colour, centre, angle);
                }
            }
        }
    });
    if (current && current->vertex_store().vertex_count() > 0)
        finish_text_sequence(current, symbol, *result);
    return result;
}

} // namespace Vexa_runtimecore::Map_renderer
