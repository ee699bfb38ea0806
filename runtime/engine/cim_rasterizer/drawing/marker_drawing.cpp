/*
 * Draws one marker of each kind by turning it into something the helper can already draw: a ring
 * or vector graphics go back through the symbol layers, a character goes to the text path and a
 * picture to the image path. draw_marker sets up the transform, stroke scale and distance scale
 * for the marker and undoes them on the way out, so nested markers and symbols find the stacks as
 * they left them. The last two methods use markers as paint, tiling them over an area or repeating
 * them along a line.
 */
#include "cim_rasterizer/drawing/Symbol_draw_helper.h"
#include "cim_rasterizer/drawing/colour_values.h"

#include "cim_rasterizer/drawing/simple_marker_ring.h"
#include "cim_rasterizer/model/Character_marker.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "common/text/utf_text.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/image/Image_ARGB_32.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Tiles of one picture fill; a cell far smaller than the area would only
// stall the drawing.
constexpr double max_picture_tiles = 1 << 20;

// The symbol a simple marker is drawn with: its fill, and its outline as a
// butt, mitred stroke.
std::shared_ptr<Symbol> simple_marker_symbol(const Simple_marker& marker)
{
    auto symbol = Symbol::create();
    // A colour without alpha adds no layer, so a marker with neither a visible fill nor a visible
    // outline gives a symbol with no layers. The fill is added first, ahead of the outline that
    // shares its ring.
    if (has_alpha(marker.fillColor)) {
        auto fill = std::make_shared<Fill_layer>();
        fill->set_pattern(std::make_shared<Solid_pattern>(marker.fillColor));
        symbol->add_layer(std::move(fill));
    }
    if (marker.outlineWidth > 0 && has_alpha(marker.outlineColor))
        symbol->add_layer(std::make_shared<Stroke_layer>(
            std::make_shared<Stroke>(marker.outlineWidth, marker.outlineColor, Stroke::butt, Stroke::miter)));
    return symbol;
}

// The anchor a vector marker's graphics are moved by, as its envelope
// takes it; none when it has no value.
Geometry::Point_2D vector_anchor(const Vector_marker& marker)
{
    const auto anchor = marker.get_anchor_point();
    if (std::isnan(anchor.x) || std::isnan(anchor.y))
        return { 0, 0 };
    return anchor;
}

// The rings of a polygon as open paths that end where they began.
std::shared_ptr<Geometry::Polyline> rings_as_lines(const Geometry::Polygon& polygon)
{
    auto line = std::make_shared<Geometry::Polyline>();
    for (int p = 0; p < polygon.get_path_count(); ++p) {
        const int start = polygon.get_path_start(p);
        const int end = polygon.get_path_end(p);
        // A path without points is dropped, since its start could not be read. The others repeat
        // their first point at the end: a ring of 4 points becomes a path of 5.
        if (end <= start)
            continue;
        line->start_path(polygon.get_xy(start).x, polygon.get_xy(start).y);
        for (int i = start + 1; i < end; ++i)
            line->line_to(polygon.get_xy(i).x, polygon.get_xy(i).y);
        line->line_to(polygon.get_xy(start).x, polygon.get_xy(start).y);
    }
    return line;
}

} // namespace

// `at` is read only at depth 1, where it goes into the placement matrix; deeper markers are
// positioned by `matrix` and the transforms already pushed.
void Symbol_draw_helper::draw_marker(const std::shared_ptr<Marker>& marker, Geometry::Point_2D at, const Matrix& matrix)
{
    if (!marker)
        return;
    const bool top_level = depth() == 1;
    if (top_level) {
        placement_matrix = scaled(reference_scale, placement_matrix);
        placement_matrix.xd += at.x;
        placement_matrix.yd += at.y;
    }
    // Set up before the image path, so that its early return also puts the placement matrix back.
    // Without the reset the next top-level marker would add its position to this one's.
    struct Placement_reset
    {
        Symbol_draw_helper& helper;
        bool top_level;
        ~Placement_reset()
        {
            if (top_level)
                helper.placement_matrix = Matrix {};
        }
    } reset { *this, top_level };
    // A cached image serves only when symbol_scale is 1 and no image is being made; otherwise, or
    // when there is no image, the marker is drawn from its parts below.
    if (symbol_scale == 1 && !image_mode) {
        if (const auto image = get_marker_image(marker)) {
            draw_marker_image(image, placement_for({ 0, 0 }, matrix, device_rotation));
            return;
        }
    }
    // The length of the first row is the scale whatever the rotation: xx = 0 and xy = -2 give 2.
    // At the top level draw_marker_layer has put symbol_scale into the matrix, and the division
    // takes it out again.
    double s = std::sqrt(matrix.xx * matrix.xx + matrix.xy * matrix.xy);
    if (top_level)
        s /= symbol_scale;
    // Read before the pushes below, so it is the surrounding scale. Strokes follow the marker's
    // own size only when the marker asks for it: an outer scale of 1.5, a scale factor of 2 and s
    // = 1 give 3 with the flag and 1.5 without.
    double u = top_stroke_scale();
    if (marker->scaleStrokesAndFills)
        u *= marker->get_scale_factor() * s;
    // Distances inside the marker start again from a factor of 1, whatever the surrounding symbol
    // uses. The three pushes belong together, and Popper undoes them in reverse even when drawing
    // throws.
    distance_scales.push_back(1);
    push_transform(matrix);
    stroke_scales.push_back(u);
    struct Popper
    {
        Symbol_draw_helper& helper;
        ~Popper()
        {
            helper.stroke_scales.pop_back();
            helper.pop_transform();
            helper.distance_scales.pop_back();
        }
    } popper { *this };
    // Positive angles turn counter-clockwise; the clockwise flag flips the sign, so 90 degrees
    // becomes -pi/2.
    double rho = marker->rotation * radians_per_degree;
    if (marker->rotateClockwise)
        rho = -rho;
    switch (marker->marker_type()) {
    case Marker::simple:
        draw_simple_marker(static_cast<const Simple_marker&>(*marker), rho);
        break;
    case Marker::vector:
        draw_vector_marker(static_cast<const Vector_marker&>(*marker), rho);
        break;
    case Marker::character:
        draw_character_marker(static_cast<const Character_marker&>(*marker));
        break;
    case Marker::picture:
        draw_picture_marker(static_cast<const Picture_marker&>(*marker), rho, matrix);
        break;
    default:
        break;
    }
}

void Symbol_draw_helper::draw_simple_marker(const Simple_marker& marker, double rho)
{
    // There is no ring when the size is not finite, and then nothing is drawn.
    const auto ring = simple_marker_ring(marker.simpleMarkerType, marker.size);
    if (!ring)
        return;
    const auto symbol = simple_marker_symbol(marker);
    if (rho == 0) {
        draw_symbol_layers(symbol, ring);
        return;
    }
    push_transform(rotation(rho));
    struct Popper
    {
        Symbol_draw_helper& helper;
        ~Popper() { helper.pop_transform(); }
    } popper { *this };
    draw_symbol_layers(symbol, ring);
}

void Symbol_draw_helper::draw_vector_marker(const Vector_marker& marker, double rho)
{
    // The scale comes first, then a move that brings the frame's centre to minus the anchor. With
    // z = 2, centre x 5 and anchor x 1, xd is -11, so the centre lands at 10 - 11 = -1. Without a
    // frame the graphics are only scaled about their own origin.
    const double z = marker.get_scale_factor();
    Matrix h { z, 0, 0, 0, z, 0 };
    if (!marker.frame.is_empty()) {
        const auto a = vector_anchor(marker);
        const auto centre = marker.frame.get_center();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        h.xd = z >= 0 ? -(a.x + centre.x * z) : nan;
        h.yd = z >= 0 ? -(a.y + centre.y * z) : nan;
    }
    if (rho != 0)
        h = times(rotation(rho), h);
    // Added after the rotation, so the marker's own angle does not swing the offset round.
    h.xd += marker.offsetX;
    h.yd += marker.offsetY;
    push_transform(h);
    // While this count is above 0, draw_fill_layer also fills polylines, which it passes over
    // elsewhere.
    ++marker_depth;
    struct Popper
    {
        Symbol_draw_helper& helper;
        ~Popper()
        {
            --helper.marker_depth;
            helper.pop_transform();
        }
    } popper { *this };
    for (std::size_t i = 0; i < marker.get_graphic_count(); ++i)
        draw_symbol_layers(marker.get_symbol(i), marker.get_geometry(i));
}

void Symbol_draw_helper::draw_character_marker(const Character_marker& marker)
{
    std::string text;
    // The index is cut to one UTF-16 unit: 65 gives "A", and of a larger value only the low 16
    // bits remain.
    const char16_t unit = static_cast<char16_t>(marker.characterIndex);
    Common::append_utf16_as_utf8(std::u16string_view(&unit, 1), text);
    if (text.empty())
        return;
    // The conditional makes a copy, whose life the reference extends, so `top` stays valid when
    // the stack changes later.
    const Matrix& top = transform_stack.empty() ? Matrix {} : transform_stack.back();
    const double beta = transform_stack.empty() ? 0 : std::atan2(top.yx, top.xx);
    Font_description font;
    font.family = marker.fontFamilyName;
    font.size = static_cast<float>(marker.size);
    font.flags = Font_description::anti_aliased;
    // The glyph symbol gives the colours as it would to a text layer.
    Text_layer glyph;
    glyph.set_symbol(marker.symbol);
    Text_style style = glyph.style;
    style.horizontal_alignment = Text_style::left;
    style.vertical_alignment = 2;
    // Measured with the same font and style the text is drawn with, since the lift depends on
    // them; an empty extent gives no lift.
    const auto extent = measure_text(text, font, style);
    const double lift = extent.is_empty() ? 0 : extent.ymin / 2;
    push_transform({ 1, 0, lift, 0, 1, -lift });
    struct Popper
    {
        Symbol_draw_helper& helper;
        ~Popper() { helper.pop_transform(); }
    } popper { *this };
    Placement_record placement;
    placement.angle = -beta;
    placement.offset = { marker.offsetX, marker.offsetY };
    draw_text(text, font, style, placement);
}

void Symbol_draw_helper::draw_picture_marker(const Picture_marker& marker, double rho, const Matrix& matrix)
{
    auto image = marker.get_image();
    if (!image || image->height() <= 0)
        return;
    // Worked out before the image is moved into the record, which leaves the pointer empty. The
    // height was checked above because it divides here: 200 by 100 pixels at size 10 and scaleX 1
    // gives a picture 20 wide and 10 high.
    const double aspect = static_cast<double>(image->width()) / image->height();
    auto record = std::make_shared<Marker_image>();
    record->bitmap = std::move(image);
    record->nominal_height = marker.size;
    record->nominal_width = aspect * marker.size * marker.scaleX;
    Matrix h;
    if (rho != 0)
        h = rotation(rho);
    h.xd += marker.offsetX;
    h.yd += marker.offsetY;
    // Anchored at the origin, as the image path anchors a cached picture: a
    // top-level draw has put the position into the placement matrix.
    draw_marker_image(record, placement_for({ 0, 0 }, times(matrix, h), device_rotation));
}

void Symbol_draw_helper::fill_with_picture(
    const std::shared_ptr<Geometry::Geometry>& area, const std::shared_ptr<Marker>& marker, double)
{
    if (!marker || !area)
        return;
    // The tiles overrun the area's edge, so the clip cuts them. Clip_closer ends it on every
    // return below.
    begin_clip(*area);
    struct Clip_closer
    {
        Symbol_draw_helper& helper;
        ~Clip_closer() { helper.end_clip(); }
    } closer { *this };
    // The grid is laid out in transformed space, over the envelope of the area there, and each
    // tile position is taken back through the inverse for draw_marker.
    const Matrix forward = current_transformation();
    Geometry::Envelope_2D d;
    area->query_envelope_2D(d);
    forward.transform_envelope(d);
    Matrix back = forward;
    back.invert();
    auto cell = marker->query_envelope();
    const double k = device_scale_x < 0 ? std::numeric_limits<double>::quiet_NaN() : device_scale_x;
    cell = Geometry::Envelope_2D(cell.xmin * k, cell.ymin * k, cell.xmax * k, cell.ymax * k);
    const double cw = cell.get_width();
    const double ch = cell.get_height();
    // Written as !(cw > 0) so that a NaN width, as a negative device scale gives, also stops here,
    // before the division.
    if (d.is_empty() || cell.is_empty() || !(cw > 0) || !(ch > 0))
        return;
    // One tile more than fits, so the far edge is covered: a width of 100 with cells of 10 gives
    // 11 columns. The limit is tested in floating point before the cast to int, and its negated
    // form also refuses NaN.
    const double nx = std::floor(d.get_width() / cw) + 1;
    const double ny = std::floor(d.get_height() / ch) + 1;
    if (!(nx * ny <= max_picture_tiles))
        return;
    for (int i = 0; i < static_cast<int>(ny); ++i) {
        for (int j = 0; j < static_cast<int>(nx); ++j) {
            // Subtracting the cell's minimum puts the corner of tile 0, not its origin, on the
            // area's corner: a cell from -5 to 5 over an area starting at 0 is placed at 5.
            const auto at = back.transform_xy(d.xmin - cell.xmin + j * cw, d.ymin - cell.ymin + i * ch);
            draw_marker(marker, at, Matrix {});
        }
    }
}

void Symbol_draw_helper::stroke_with_marker(
    const std::shared_ptr<Geometry::Geometry>& line, const std::shared_ptr<Marker>& marker)
{
    if (!marker || !line)
        return;
    // A polygon is turned into open paths first; other kinds of geometry draw nothing.
    std::shared_ptr<Geometry::Geometry> path;
    if (line->get_type() == Geometry::Geometry_type::Polyline)
        path = line;
    else if (line->get_type() == Geometry::Geometry_type::Polygon)
        path = rings_as_lines(static_cast<const Geometry::Polygon&>(*line));
    else
        return;
    auto placement = std::make_shared<Marker_placement>();
    placement->type = Marker_placement::along_line_same_size;
    // Parameter 0 takes the width of the marker's envelope, so it follows the marker's size.
    // Parameter 3 makes draw_placed_markers leave out the override rotation.
    placement->set_vector(0, { marker->query_envelope().get_width() });
    placement->set_int(1, 0);
    placement->set_bool(3, true);
    placement->set_double(4, 0);
    placement->set_double(5, 0);
    // A temporary layer without a text placement, so draw_marker_layer goes straight to its marker
    // placement.
    Marker_layer layer(marker);
    layer.set_marker_placement(std::move(placement));
    draw_marker_layer(layer, path);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
