/*
 * Turns symbol entries into drawable sequences for one geometry. build stores the geometry,
 * origin, sort key and rotation in members and draws each entry's symbol; the drawing methods read
 * that state, get a glyph from the textures manager and add a sequence to result_. For markers the
 * manager can call back into provide_image, which reads the marker and envelope left by
 * draw_marker. As all of this is member state, a builder can serve only one build at a time.
 */
#include "map_renderer/pipeline/CIM_sequence_builder.h"

#include "cim_rasterizer/model/Marker.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "hal/device/display_dpi.h"
#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/device_colour.h"
#include "map_renderer/pipeline/points_to_pixels.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/sequences/Sequence_draw_context.h"
#include "map_renderer/sequences/sequence_geometry.h"
#include "map_renderer/symbols/Text_symbol.h"
#include "map_renderer/textures/Glyph_rasterizer.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Textures_manager.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr std::uint32_t marker_colour = 0xffffffffu;
constexpr int solid_white_pattern = 6;
constexpr int solid_line_style = 5;
// The vertex attribute whose value on a line's vertex asks for markers ten
// times larger.
constexpr int size_factor_semantics = 5;

// Shared by all builders and atomic, so two builders on different threads never draw the same
// number; the first id given out is 1.
std::atomic<int> glyph_ids { 0 };

// A rotation with a uniform scale, as scale, degrees and offset; false for
// a shear or an unequal scale.
bool decompose(const Cim_rasterizer::Matrix& m, double& scale, double& degrees, Geometry::Point_2D& offset)
{
    // The column lengths are the two scales, and their dot product is zero when the axes stay
    // perpendicular. The tolerance grows with the matrix, so large scales are not refused for
    // rounding. Columns (0, 2) and (-2, 0) give scale 2 and 90 degrees. A zero or NaN scale fails
    // the first test, and on false the outputs are untouched.
    const double sx = std::hypot(m.xx, m.yx);
    const double sy = std::hypot(m.xy, m.yy);
    const double tolerance = 1e-9 * std::max(1.0, std::max(sx, sy));
    if (!(sx > 0) || std::fabs(sx - sy) > tolerance || std::fabs(m.xx * m.xy + m.yx * m.yy) > tolerance * sx)
        return false;
    scale = sx;
    degrees = std::atan2(m.yx, m.xx) * 180.0 / 3.14159265358979323846;
    offset = { m.xd, m.yd };
    return true;
}

// The kind bit is tested before the static cast, so a point or other geometry gives null instead
// of a wrong cast.
const Geometry::Multi_path* as_multi_path(const Geometry::Geometry& geometry)
{
    return (geometry.get_type() & Geometry::Geometry_kind::multi_path) != 0
        ? static_cast<const Geometry::Multi_path*>(&geometry)
        : nullptr;
}

} // namespace

CIM_sequence_builder::CIM_sequence_builder(int enabled)
    : enabled_(enabled)
{ }

// The name becomes part of the texture key, so a marker drawn at another size needs another name.
// The scale is written in tenths: 1.5 appends _15, while 1 appends nothing.
std::string CIM_sequence_builder::glyph_name_for(const std::string& entry, const std::string& marker, float size_scale)
{
    std::string name = entry + "_" + marker;
    if (size_scale != 1.0f) {
        char tenths[16];
        std::snprintf(tenths, sizeof tenths, "%d", truncate_to_int32(std::round(size_scale * 10.0f)));
        name += "_";
        name += tenths;
    }
    return name;
}

// Never returns null: without a buffer or geometry the result is an empty sequence. Entries are
// drawn in order, and those without a symbol are skipped.
std::shared_ptr<Multi_sequence> CIM_sequence_builder::build(const std::vector<Entry>& entries,
    const Sequence_factory& factory, float rotation, const Sort_key& sort_key, int pick_id, double world_width,
    double scale, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    result_ = std::make_shared<Multi_sequence>();
    buffer_ = factory.buffer();
    if (!buffer_ || !geometry)
        return result_;
    tessellator_ = buffer_->tessellator();
    geometry_ = geometry;
    world_width_ = world_width;
    // The sequences built directly here share this one origin.
    origin_ = sequence_origin_for(geometry.get(), world_width);
    sort_key_ = sort_key;
    pick_id_ = pick_id;
    point_geometry_ = geometry->get_type() == Geometry::Geometry_type::Point;
    rotation_ = rotation;
    indexed_ = buffer_->index_usage() != 0;
    scale_ = scale;
    for (const auto& entry : entries) {
        if (!entry.symbol)
            continue;
        entry_ = &entry;
        draw_symbol(entry.symbol, geometry, entry.overrides.get());
    }
    // entry_ points into the caller's vector, so it must not outlive the call; the last marker is
    // released with it.
    entry_ = nullptr;
    marker_.reset();
    return result_;
}

// Each call hands out the current key and moves on, so what is drawn later gets a higher
// sub-order. At 32767 the counter stays put instead of overflowing, and further sequences share
// that last value.
Sort_key CIM_sequence_builder::take_sort_key()
{
    const Sort_key key = sort_key_;
    if (sort_key_.sub_order != 32767)
        ++sort_key_.sub_order;
    return key;
}

void CIM_sequence_builder::add(std::shared_ptr<Sequence> sequence)
{
    result_->add(std::move(sequence));
}

// Null when the buffer has no owner context; callers then have no glyph and either draw nothing or
// throw.
std::shared_ptr<Textures_manager> CIM_sequence_builder::textures_manager() const
{
    const auto owner = buffer_ ? buffer_->owner_context() : nullptr;
    return owner ? owner->textures_manager() : nullptr;
}

// The entry's size scale applies to point geometry only; markers placed along lines or in areas
// keep their own size.
float CIM_sequence_builder::marker_size_scale() const
{
    return point_geometry_ && entry_ ? entry_->size_scale : 1.0f;
}

bool CIM_sequence_builder::carries_size_factor() const
{
    const auto* paths = as_multi_path(*geometry_);
    // The value sits on the second vertex; a path of one vertex carries
    // none.
    if (!paths || !paths->has_attribute(size_factor_semantics) || paths->get_point_count() < 2)
        return false;
    return paths->get_attribute_as_dbl(size_factor_semantics, 1, 0) != 0;
}

void CIM_sequence_builder::draw_marker(const std::shared_ptr<Cim_rasterizer::Marker>& marker,
    Geometry::Point_2D position, const Cim_rasterizer::Matrix& matrix)
{
    // For points enabled_ decides whether markers are drawn; markers on lines and areas are drawn
    // either way.
    if (!marker || !entry_ || (point_geometry_ && enabled_ == 0))
        return;
    const float s = marker_size_scale();
    double placement_scale = 1;
    double placement_degrees = 0;
    Geometry::Point_2D placement_offset { 0, 0 };
    // A sheared or unevenly scaled placement has no quad: the marker is
    // left out.
    if (!decompose(matrix, placement_scale, placement_degrees, placement_offset))
        return;
    // marker_ and envelope_ must be set before the glyph is requested below, as provide_image
    // takes its input from them.
    marker_ = marker;
    envelope_ = marker->query_envelope();
    if (std::isnan(envelope_.xmin))
        return;
    const bool ten_times = carries_size_factor();
    // With the size factor the image is made ten times larger and the placement's scale is applied
    // later through scale_offsets. A placement scale of 3 is rasterised at 10 and then scaled by
    // 0.3. Otherwise the placement's scale goes straight into the image.
    const double factor = ten_times ? 10.0 : placement_scale;
    const double k = points_to_pixels();
    const double pixel_size = factor * s * k;
    if (pixel_size < 0)
        return;
    // From here on the envelope is in pixels, the unit provide_image expects.
    envelope_ = { envelope_.xmin * pixel_size, envelope_.ymin * pixel_size, envelope_.xmax * pixel_size,
        envelope_.ymax * pixel_size };

    const auto key = Sequence_factory::cim_texture_key(glyph_name_for(entry_->name, marker->primitive_name, s));
    const auto textures = textures_manager();
    // The manager rasterises through this builder while it is current; it
    // keeps no reference.
    const std::shared_ptr<Symbol_data_provider> self(std::shared_ptr<void>(), this);
    // The pointer passed has no owner, so letting go of it never deletes this builder, and nothing
    // may keep it after the call.
    const auto glyph = textures ? textures->glyph_from_provider(self, key) : nullptr;
    if (!glyph)
        return;
    // The offset takes the size scale and the conversion to pixels but not the factor, since it
    // moves the marker without resizing it.
    const Geometry::Point_2D offset { placement_offset.x * s * k, placement_offset.y * s * k };
    // The feature's rotation and the placement's add up and are brought to a non-negative angle:
    // -30 becomes 330.
    double angle = Sequence_factory::normalize_angle(static_cast<double>(rotation_) + placement_degrees);
    if (angle < 0)
        angle += 360;

    auto sequence = Point_sequence::create(
        glyph->mosaic.lock(), origin_.x, origin_.y, take_sort_key(), marker_colour, pick_id_, 1, world_width_);
    sequence->set_indexed(indexed_);
    sequence->set_rotation(entry_->rotation_mode == 1 ? 1 : 0, 0);
    sequence->set_flag2(!point_geometry_);
    sequence->add_marker(*glyph, position, offset, marker_colour, { 0, 0 }, angle);
    if (ten_times && placement_scale * 0.1 != 1)
        sequence->scale_offsets(static_cast<float>(placement_scale * 0.1), { 0, 0 });
    // Must follow the set_rotation call above, because it replaces the entry's mode with 0 for
    // geometry that is neither line nor area.
    if ((geometry_->get_type() & Geometry::Geometry_kind::linear_or_area) == 0)
        sequence->set_rotation(0, 0);
    add(std::move(sequence));
}

// Valid only during the glyph request in draw_marker, when envelope_ holds the size in pixels.
void CIM_sequence_builder::provide_image(std::shared_ptr<HAL::Image_ARGB_32>& image, int& glyph_id, double& anchor_x,
    double& anchor_y, bool& flag, Geometry::Point_2D& box_min, Geometry::Point_2D& box_max, double& pixel_width,
    double& pixel_height, int padding_unit, int)
{
    glyph_id = glyph_ids.fetch_add(1) + 1;
    const auto width = static_cast<float>(envelope_.xmax - envelope_.xmin);
    const auto height = static_cast<float>(envelope_.ymax - envelope_.ymin);
    // The reported size is 4 pixels larger than the envelope each way. The padding passed to the
    // rasteriser grows with the unit: a unit of 1 gives 2 × 1 + 4 = 6.
    pixel_width = width + 4.0;
    pixel_height = height + 4.0;
    const int padding = 2 * padding_unit + 4;
    Glyph_rasterizer rasterizer;
    Geometry::Point_2D anchor;
    image = rasterizer.create_symbol_image(marker_, width, height, padding, padding, anchor, box_min, box_max);
    anchor_x = anchor.x;
    anchor_y = anchor.y;
    flag = true;
}

// Fills with a solid colour by drawing the solid pattern's glyph in the device colour. Geometry
// that is not a multi-path is ignored.
void CIM_sequence_builder::fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour)
{
    if (enabled_ == 0)
        return;
    const auto textures = textures_manager();
    const auto glyph = textures ? textures->fill_pattern_texture(solid_white_pattern) : nullptr;
    const auto* area = as_multi_path(geometry);
    if (!glyph || !area)
        return;
    const std::uint32_t device = to_device_colour(colour);
    auto sequence = Area_sequence::create(glyph->mosaic.lock(), origin_.x, origin_.y, take_sort_key(), device, pick_id_,
        area->get_point_count(), world_width_);
    sequence->set_indexed(indexed_);
    sequence->set_flag2(false);
    sequence->fill(*tessellator_, *area, *glyph, device, 1.0, 1.0);
    // Tessellation may produce no vertices, as for a degenerate area; such a sequence is dropped,
    // though its sub-order has already been used.
    if (sequence->vertex_store().vertex_count() > 0)
        add(std::move(sequence));
}

// The width comes in points and is turned into pixels to choose the line texture. The two unnamed
// integers have no effect on the stroke.
void CIM_sequence_builder::stroke_geometry(
    const Geometry::Geometry& geometry, double width, int, int, std::uint32_t colour)
{
    const auto textures = textures_manager();
    const auto glyph
        = textures ? textures->line_texture(static_cast<float>(width * points_to_pixels()), solid_line_style) : nullptr;
    const auto* line = as_multi_path(geometry);
    if (!glyph || !line)
        return;
    const std::uint32_t device = to_device_colour(colour);
    auto sequence = Line_sequence::create(glyph->mosaic.lock(), origin_.x, origin_.y, take_sort_key(), device, pick_id_,
        line->get_point_count(), world_width_);
    sequence->set_indexed(indexed_);
    sequence->set_flag2(true);
    // scale_ is the scale given to build, not a size factor for the line.
    sequence->add_path_with_joins(*line, glyph, device, scale_);
    add(std::move(sequence));
}

// Never returns null: a missing textures manager or a failed lookup throws with the caller's
// message, so callers use the glyph unchecked. The name is made with size scale 1, because entry
// sizes do not apply to fills and strokes.
std::shared_ptr<Texture_glyph> CIM_sequence_builder::textured_glyph(
    const std::shared_ptr<Cim_rasterizer::Marker>& marker, int kind, const char* failure)
{
    marker_ = marker;
    const auto key
        = Sequence_factory::cim_texture_key(glyph_name_for(entry_ ? entry_->name : "", marker->primitive_name, 1));
    const auto textures = textures_manager();
    auto glyph = textures ? textures->lookup_texture_info(marker, kind, key, points_to_pixels()) : nullptr;
    if (!glyph)
        throw Common::Internal_error_exception(failure, Common::facility_map_rendering);
    return glyph;
}

// Arguments are checked before the glyph is requested, so a missing marker or a geometry of
// another kind is skipped quietly, whereas a texture that cannot be made throws.
void CIM_sequence_builder::fill_with_picture(
    const std::shared_ptr<Geometry::Geometry>& area, const std::shared_ptr<Cim_rasterizer::Marker>& marker, double)
{
    const auto* paths = area ? as_multi_path(*area) : nullptr;
    if (enabled_ == 0 || !marker || !paths)
        return;
    const auto glyph = textured_glyph(marker, Textures_manager::textured_fill, "Failed: draw_textured_fill");
    auto sequence = Area_sequence::create(glyph->mosaic.lock(), origin_.x, origin_.y, take_sort_key(), marker_colour,
        pick_id_, paths->get_point_count(), world_width_);
    sequence->set_indexed(indexed_);
    sequence->set_flag2(false);
    sequence->fill(*tessellator_, *paths, *glyph, marker_colour, 1.0, 1.0);
    add(std::move(sequence));
}

void CIM_sequence_builder::stroke_with_marker(
    const std::shared_ptr<Geometry::Geometry>& line, const std::shared_ptr<Cim_rasterizer::Marker>& marker)
{
    const auto* paths = line ? as_multi_path(*line) : nullptr;
    if (!marker || !paths)
        return;
    const auto glyph = textured_glyph(marker, Textures_manager::textured_stroke, "Failed: draw_textured_stroke");
    // The glyph's marker_colour stands where stroke_geometry passes the symbol's colour, as a
    // picture has no single colour of its own.
    auto sequence = Line_sequence::create(glyph->mosaic.lock(), origin_.x, origin_.y, take_sort_key(), marker_colour,
        pick_id_, paths->get_point_count(), world_width_);
    sequence->set_indexed(indexed_);
    sequence->set_flag2(true);
    sequence->add_path_with_joins(*paths, glyph, marker_colour, scale_);
    add(std::move(sequence));
}

// Used both to measure and to draw, so the two work from the same font and style. The size scale
// is already in the font size: 10 at a scale of 1.5 becomes 15.
std::shared_ptr<Text_symbol> CIM_sequence_builder::text_symbol_for(const std::string& text,
    const Cim_rasterizer::Font_description& font, const Cim_rasterizer::Text_style& style) const
{
    Text_font text_font;
    text_font.family = font.family;
    text_font.size = font.size * marker_size_scale();
    text_font.style_flags = static_cast<std::int32_t>(font.flags);
    Text_properties properties;
    properties.horizontal_alignment = style.horizontal_alignment;
    properties.vertical_alignment = style.vertical_alignment;
    properties.border_line_size = style.outline_width;
    properties.text_color = style.text_color;
    properties.border_line_color = style.outline_color;
    properties.background_color = style.reserved;
    properties.right_to_left = style.right_to_left;
    return std::make_shared<Text_symbol>(text, text_font, properties);
}

Geometry::Envelope_2D CIM_sequence_builder::measure_text(
    const std::string& text, const Cim_rasterizer::Font_description& font, const Cim_rasterizer::Text_style& style)
{
    // Points of the unscaled symbol: the box in pixels over the display
    // resolution in points and the size scale.
    const auto symbol = text_symbol_for(text, font, style);
    const double s = marker_size_scale();
    // Divides out the size scale that text_symbol_for multiplied in. With 72 points per inch, 96
    // dpi and a scale of 1.5 the factor is 72 / (96 × 1.5) = 0.5.
    return symbol->measure_text(static_cast<double>(HAL::points_per_inch()) / (HAL::display_dpi() * s), text);
}

// Builds the label through a factory of its own and moves the resulting sequences into result_.
void CIM_sequence_builder::draw_text(const std::string& text, const Cim_rasterizer::Font_description& font,
    const Cim_rasterizer::Text_style& style, const Cim_rasterizer::Placement_record& placement)
{
    if (enabled_ == 0 || !buffer_ || !entry_)
        return;
    const float s = marker_size_scale();
    // The placement's angle is in radians and is converted before it is added to rotation_, which
    // is in degrees.
    const double angle
        = Sequence_factory::normalize_angle(static_cast<double>(rotation_) + placement.angle * 180 / M_PI);
    const auto symbol = text_symbol_for(text, font, style);
    // Rotation mode 1 makes the text turn with the map; any other mode keeps it aligned to the
    // screen.
    symbol->set_angle_alignment(entry_->rotation_mode == 1 ? Marker_symbol::map : Marker_symbol::screen);
    // The label's own envelope is unused here: the placement is the anchor
    // moved by its offset, which the factory turns the label about.
    const auto factory = Sequence_factory::create(buffer_, world_width_, scale_, 1);
    const auto point = std::make_shared<Geometry::Point>(placement.anchor.x, placement.anchor.y);
    // One sub-order is taken for the whole label, however many sequences it yields. The offset is
    // scaled by the size scale here because the placement is given for the unscaled symbol, as in
    // measure_text.
    const auto made = factory->create_text_sequences(*symbol, point, take_sort_key(),
        static_cast<float>(angle < 0 ? angle + 360 : angle), pick_id_, placement.offset.x * s, placement.offset.y * s);
    if (!made)
        return;
    // The sequences are added one by one, so the result stays flat instead of holding a nested
    // group.
    for (std::size_t i = 0; i < made->size(); ++i)
        add(made->at(i));
}

void CIM_sequence_builder::draw_marker_image(
    const std::shared_ptr<Cim_rasterizer::Marker_image>&, const Cim_rasterizer::Placement_record&)
{ }

} // namespace Vexa_runtimecore::Map_renderer
