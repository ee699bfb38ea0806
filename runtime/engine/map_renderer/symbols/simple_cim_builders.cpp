/*
 * Translates simple fills, lines, markers and pictures into layers of a rasterizer symbol. A fill
 * becomes a solid pattern or a repeated hatch cell, and a line a stroke with an optional dash
 * effect. A marker is a polygon graphic whose inner symbol is made by those same fill and line
 * functions. Pictures become a picture marker, used either as a marker layer or as the tile of a
 * fill. Fills and lines that would show nothing add no layer, and an unusable picture gives null,
 * which add_pattern_fill_layer accepts.
 */
#include "map_renderer/symbols/simple_cim_builders.h"

#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Texture_pattern.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/math/numeric_conversion.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/image/Image_ARGB_32.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Cim_rasterizer::Stroke;

// The styles arrive as plain ints and are compared with these values, so the numbers must not
// shift; the same holds for the two enums below.
enum Fill_style : int {
    backward_diagonal = 0,
    cross_hatch = 1,
    diagonal_cross = 2,
    forward_diagonal = 3,
    horizontal = 4,
    null_fill = 5,
    solid_fill = 6,
    vertical = 7,
};
enum Line_style : int { dash = 0, dash_dot = 1, dash_dot_dot = 2, dot = 3, null_line = 4, solid_line = 5 };
enum Marker_style : int { circle = 0, cross = 1, diamond = 2, square = 3, x_marker = 4, triangle = 5 };

// Half the side of the square hatch cell: the cell spans 7.5, which is also the distance between
// repeated horizontal or vertical lines.
constexpr double hatch_half_cell = 3.75;
// A circle of d points has about pi * sqrt(d) vertices: this many belong to a
// marker some 4e8 points across, larger than any canvas it could land on,
// and a size from a service may be 1e21 (where the step becomes 0).
constexpr int max_circle_vertices = 1 << 16;
constexpr int dash_effect_template = 0;
// A dot is a dash of nearly no length; the gap after it is shortened by the same amount, so a dot
// and its gap still take two line widths.
constexpr double dot_length = 0.01;

struct Segment
{
    double x0, y0, x1, y1;
};

std::vector<Segment> hatch_segments(int style)
{
    constexpr double h = hatch_half_cell;
    switch (style) {
    case backward_diagonal:
        // The long line joins two corners. The stroke has width, so where it passes a corner it
        // also reaches into the cells beside it; the short pieces, centred on the other two
        // corners (-3.75, 3.75) and (3.75, -3.75), draw that part. Without them the repeated line
        // would be notched at every cell corner.
        return { { -h, -h, h, h }, { -4.25, 3.25, -3.25, 4.25 }, { 3.25, -4.25, 4.25, -3.25 } };
    case cross_hatch:
        return { { -h, 0, h, 0 }, { 0, -h, 0, h } };
    case diagonal_cross:
        // Two full diagonals already cover all four corners, so no short pieces are needed.
        return { { -h, h, h, -h }, { -h, -h, h, h } };
    case forward_diagonal:
        return { { -h, h, h, -h }, { -4.25, -3.25, -3.25, -4.25 }, { 3.25, 4.25, 4.25, 3.25 } };
    case horizontal:
        return { { -h, 0, h, 0 } };
    case vertical:
        return { { 0, -h, 0, h } };
    default:
        return {};
    }
}

void add_hatch_fill(Color color, Cim_rasterizer::Symbol& symbol, int style)
{
    auto lines = std::make_shared<Geometry::Polyline>();
    for (const Segment& s : hatch_segments(style)) {
        // Each segment starts its own path, so separate hatch lines are not joined.
        lines->start_path(s.x0, s.y0);
        lines->line_to(s.x1, s.y1);
    }
    auto line_symbol = Cim_rasterizer::Symbol::create();
    line_symbol->add_layer(
        std::make_shared<Cim_rasterizer::Stroke_layer>(std::make_shared<Stroke>(1.0, color.value, 1, 1)));
    auto marker = std::make_shared<Cim_rasterizer::Vector_marker>();
    marker->frame = Geometry::Envelope_2D(-hatch_half_cell, -hatch_half_cell, hatch_half_cell, hatch_half_cell);
    // The texture repeats the whole cell, not just the extent of its lines.
    marker->fixed_envelope = marker->frame;
    // The size equals the frame's side, 2 * 3.75 = 7.5, so the hatch keeps the scale of its
    // coordinates.
    marker->size = 2 * hatch_half_cell;
    marker->add_graphic(std::move(lines), std::move(line_symbol));
    auto fill = std::make_shared<Cim_rasterizer::Fill_layer>();
    fill->set_pattern(std::make_shared<Cim_rasterizer::Texture_pattern>(std::move(marker), 0.0));
    symbol.add_layer(std::move(fill));
}

// Lengths alternate between drawn and gap and grow with the line width w. For w = 3, dash_dot
// gives 6, 6, 0.01, 5.99, which repeats every 12. An empty result means an unbroken line.
std::vector<double> dash_template(int style, double w)
{
    switch (style) {
    case dash:
        return { 2 * w, 2 * w };
    case dash_dot:
        return { 2 * w, 2 * w, dot_length, 2 * w - dot_length };
    case dash_dot_dot:
        return { 2 * w, 2 * w, dot_length, 2 * w - dot_length, dot_length, 2 * w - dot_length };
    case dot:
        return { dot_length, 2 * w - dot_length };
    default:
        return {};
    }
}

using Vertices = std::vector<std::pair<double, double>>;

Vertices circle_vertices(double size)
{
    const double r = size / 2;
    double theta = M_PI / 2;
    int count = 4;
    // At size 1 the formula below would give just three vertices, and under 0.25 acos has no
    // result, so small circles use four at quarter turns.
    if (size > 1) {
        // This step puts the middle of a chord r * (1 - cos(theta / 2)) = 0.25 inside the circle,
        // whatever the size. For size 15 theta is about 0.518, and 2 * pi / theta = 12.1 gives 12
        // vertices.
        theta = 2 * std::acos(1 - 0.5 / size);
        count = round_half_away(2 * M_PI / theta);
        if (count > max_circle_vertices) {
            count = max_circle_vertices;
            // The step has to follow the capped count, or the vertices would not go all the way
            // round; for a huge size it would be 0 and they would all coincide.
            theta = 2 * M_PI / count;
        }
    }
    Vertices points;
    // The negated sine lists the vertices clockwise with y up, the direction the other shapes use
    // too.
    for (int i = 0; i < count; ++i)
        points.emplace_back(r * std::cos(i * theta), -r * std::sin(i * theta));
    return points;
}

Vertices shape_vertices(int style, double d)
{
    const double r = d / 2;
    switch (style) {
    case circle:
        return circle_vertices(d);
    case cross: {
        // Half the width of an arm, which is a fifth of the size but at least 1.5: size 20 gives h
        // = 2, size 5 gives 0.75.
        const double h = std::max(1.5, 0.2 * d) / 2;
        return { { h, r }, { h, h }, { r, h }, { r, -h }, { h, -h }, { h, -r }, { -h, -r }, { -h, -h }, { -r, -h },
            { -r, h }, { -h, h }, { -h, r } };
    }
    case diamond:
        return { { -r, 0 }, { 0, r }, { r, 0 }, { 0, -r } };
    case square:
        return { { -r, -r }, { -r, r }, { r, r }, { r, -r } };
    case x_marker: {
        // The arms are as wide as those of the cross but diagonal, so h is the distance from the
        // centre to the notch between two arms. For size 20 the arm is 4 wide and h is about 2.83;
        // its end from (r - h, r) to (r, r - h) is again 4 long.
        const double h = std::max(1.5, 0.2 * d) * std::sqrt(2.0) / 2;
        return { { 0, h }, { r - h, r }, { r, r - h }, { h, 0 }, { r, h - r }, { r - h, -r }, { 0, -h }, { h - r, -r },
            { -r, h - r }, { -h, 0 }, { -r, r - h }, { h - r, r } };
    }
    case triangle: {
        // An equilateral triangle of height d with its centroid at the origin: for d = 15 the base
        // lies at y = -5 from -8.66 to 8.66, and the tip at y = 10.
        const double f = d / std::sqrt(3.0);
        return { { -f, -d / 3 }, { 0, 2 * d / 3 }, { f, -d / 3 } };
    }
    default:
        return {};
    }
}

// The frame the shape is fitted into, empty where the geometry gives it.
Geometry::Envelope_2D shape_frame(int style, double d)
{
    const double r = d / 2;
    if (style == diamond || style == square)
        return { -r, -r, r, r };
    if (style == triangle) {
        const double f = d / std::sqrt(3.0);
        return { -f, -d / 3, f, 2 * d / 3 };
    }
    return {};
}

std::shared_ptr<Geometry::Polygon> shape_polygon(int style, double size)
{
    const Vertices points = shape_vertices(style, size);
    auto polygon = std::make_shared<Geometry::Polygon>();
    // An unknown style has no vertices and yields an empty polygon; front() below needs at least
    // one.
    if (points.empty())
        return polygon;
    polygon->start_path(points.front().first, points.front().second);
    for (std::size_t i = 1; i < points.size(); ++i)
        polygon->line_to(points[i].first, points[i].second);
    if (style != circle) {
        polygon->add_attribute(Geometry::Semantics::id);
        for (int i = 1; i < static_cast<int>(points.size()); ++i)
            polygon->set_attribute(Geometry::Semantics::id, i, 0, 1);
    }
    return polygon;
}

} // namespace

int round_half_away(double x)
{
    // The half is added away from zero before the fraction is cut off, so 2.5 gives 3 and -2.5
    // gives -3.
    return Geometry::truncate_to_int(x < 0 ? x - 0.5 : x + 0.5);
}

void add_fill_layer(Color color, Cim_rasterizer::Symbol& symbol, int fill_style)
{
    if (color.alpha() == 0 || fill_style == null_fill)
        return;
    if (fill_style == solid_fill) {
        auto fill = std::make_shared<Cim_rasterizer::Fill_layer>();
        fill->set_pattern(std::make_shared<Cim_rasterizer::Solid_pattern>(color.value));
        symbol.add_layer(std::move(fill));
    } else {
        add_hatch_fill(color, symbol, fill_style);
    }
}

void add_line_layer(Color color, Cim_rasterizer::Symbol& symbol, int line_style, double width)
{
    // Written as a negated comparison so that a NaN width is refused along with zero and negative
    // ones.
    if (color.alpha() == 0 || !(width > 0) || line_style == null_line)
        return;
    auto layer = std::make_shared<Cim_rasterizer::Stroke_layer>(std::make_shared<Stroke>(width, color.value, 1, 1));
    auto pattern = dash_template(line_style, width);
    if (!pattern.empty()) {
        auto effect = Cim_rasterizer::Geometric_effect::create();
        effect->type = Cim_rasterizer::Geometric_effect::dashes;
        effect->set_vector(dash_effect_template, std::move(pattern));
        effect->set_int(1, 1);
        effect->set_int(2, 0);
        effect->set_int(3, 0);
        layer->add_geometric_effect(std::move(effect));
    }
    symbol.add_layer(std::move(layer));
}

std::shared_ptr<Cim_rasterizer::Symbol> simple_marker_to_cim(int style, double size, Color color, int outline_style,
    Color outline_color, double outline_width, double angle, double xoffset, double yoffset)
{
    auto result = Cim_rasterizer::Symbol::create();
    // A size that is zero, negative or NaN still yields a symbol with one layer, a default
    // Simple_marker; style, colours, angle and offsets are not used for it.
    if (!(size > 0)) {
        result->add_layer(
            std::make_shared<Cim_rasterizer::Marker_layer>(std::make_shared<Cim_rasterizer::Simple_marker>()));
        return result;
    }
    auto shape_symbol = Cim_rasterizer::Symbol::create();
    add_fill_layer(color, *shape_symbol, solid_fill);
    // The outline takes at most a third of the size, so a marker of 6 with an outline of 5 gets 2.
    // The dash lengths follow this limited width as well.
    if (outline_width > 0 && outline_style != null_line)
        add_line_layer(outline_color, *shape_symbol, outline_style, std::min(outline_width, size / 3));
    auto marker = std::make_shared<Cim_rasterizer::Vector_marker>();
    auto polygon = shape_polygon(style, size);
    marker->frame = shape_frame(style, size);
    // Circle, cross and x take their frame from the polygon itself, which must happen before the
    // polygon is moved into the graphic.
    if (marker->frame.is_empty())
        polygon->query_envelope_2D(marker->frame);
    marker->size = size;
    marker->rotation = angle;
    marker->offsetX = xoffset;
    marker->offsetY = yoffset;
    marker->add_graphic(std::move(polygon), std::move(shape_symbol));
    result->add_layer(std::make_shared<Cim_rasterizer::Marker_layer>(std::move(marker)));
    return result;
}

std::shared_ptr<Cim_rasterizer::Picture_marker> make_picture_marker(const std::shared_ptr<HAL::Image_ARGB_32>& image,
    double width, double height, double xanchor, double yanchor, double angle, double xoffset, double yoffset,
    int opacity)
{
    // The negated comparisons also refuse NaN. Past this check the divisor of scaleX is a product
    // of positive numbers.
    if (!image || !image->is_valid() || image->width() <= 0 || image->height() <= 0 || !(width > 0) || !(height > 0))
        return nullptr;
    auto marker = std::make_shared<Cim_rasterizer::Picture_marker>();
    marker->set_image(image);
    marker->size = height;
    // The size fixes the height, so the width is reached by stretching the picture's own aspect. A
    // 200 by 100 image drawn 30 by 30 would be 60 wide at that height, and (100 * 30) / (200 * 30)
    // = 0.5 brings it to 30.
    marker->scaleX = (static_cast<double>(image->height()) * width) / (static_cast<double>(image->width()) * height);
    marker->anchorPoint = { xanchor, yanchor };
    marker->rotation = angle;
    marker->offsetX = xoffset;
    marker->offsetY = yoffset;
    marker->carried_value = opacity;
    return marker;
}

std::shared_ptr<Cim_rasterizer::Symbol> picture_marker_to_cim(const std::shared_ptr<HAL::Image_ARGB_32>& image,
    double width, double height, double xanchor, double yanchor, double angle, double xoffset, double yoffset,
    int opacity)
{
    auto marker = make_picture_marker(image, width, height, xanchor, yanchor, angle, xoffset, yoffset, opacity);
    // Callers have to expect null for a picture that cannot be drawn, unlike simple_marker_to_cim,
    // which always returns a symbol.
    if (!marker)
        return nullptr;
    auto symbol = Cim_rasterizer::Symbol::create();
    symbol->add_layer(std::make_shared<Cim_rasterizer::Marker_layer>(std::move(marker)));
    return symbol;
}

std::shared_ptr<Cim_rasterizer::Texture_pattern> make_picture_fill_pattern(
    int opacity, double width, double height, const std::shared_ptr<HAL::Image_ARGB_32>& image)
{
    // A fill tile has no anchor shift, rotation or offset; only its size and opacity vary.
    auto marker = make_picture_marker(image, width, height, 0, 0, 0, 0, 0, opacity);
    if (!marker)
        return nullptr;
    return std::make_shared<Cim_rasterizer::Texture_pattern>(std::move(marker), 0.0);
}

void add_pattern_fill_layer(Cim_rasterizer::Symbol& symbol, std::shared_ptr<Cim_rasterizer::Texture_pattern> pattern)
{
    // Null is what make_picture_fill_pattern returns for an unusable picture, so its result can be
    // passed here unchecked and the symbol stays as it was.
    if (!pattern)
        return;
    auto fill = std::make_shared<Cim_rasterizer::Fill_layer>();
    fill->set_pattern(std::move(pattern));
    symbol.add_layer(std::move(fill));
}

} // namespace Vexa_runtimecore::Map_renderer
