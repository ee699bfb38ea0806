#include "cim_rasterizer/drawing/Symbol_draw_helper.h"
#include "cim_rasterizer/drawing/colour_values.h"

#include "cim_rasterizer/drawing/hatch_lines.h"
#include "cim_rasterizer/drawing/step_shifts.h"
#include "cim_rasterizer/drawing/text_layer_font.h"
#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Pattern.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/model/Texture_pattern.h"
#include "cim_rasterizer/model/Tiled_pattern.h"
#include "cim_rasterizer/operators/Text_transformation_cursor.h"
#include "cim_rasterizer/operators/Transformation_cursor.h"
#include "cim_rasterizer/operators/apply_geometric_effects.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// The closed ring of an envelope, for the layers that draw one like an area.
std::shared_ptr<Geometry::Polygon> envelope_ring(const Geometry::Geometry& envelope)
{
    Geometry::Envelope_2D box;
    envelope.query_envelope_2D(box);
    // An empty envelope has no corners to join; the callers take null as nothing to draw.
    if (box.is_empty())
        return nullptr;
    auto ring = std::make_shared<Geometry::Polygon>();
    ring->start_path(box.xmin, box.ymin);
    ring->line_to(box.xmax, box.ymin);
    ring->line_to(box.xmax, box.ymax);
    ring->line_to(box.xmin, box.ymax);
    ring->close_path_with_line();
    return ring;
}

// Outside every code the step shifts read, so they shift by nothing.
constexpr int unset_alignment = -1;

// The move that align_to stored when the layers were measured, so alignment has to run before
// drawing for it to count.
Geometry::Point_2D alignment_offset_of(const Boxed_layer& layer)
{
    const auto& alignment = layer.get_alignment();
    return alignment ? Geometry::Point_2D { alignment->offset.dx, alignment->offset.dy } : Geometry::Point_2D { 0, 0 };
}

} // namespace

void Symbol_draw_helper::run_layer_loop(const Symbol& symbol, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    for (std::size_t i = 0; i < symbol.get_layer_count(); ++i) {
        auto layer = symbol.get_layer(i);
        if (!layer)
            continue;
        // Only the outermost symbol sets the key, so whatever nested symbols draw keeps the id of
        // the top-level layer it belongs to.
        if (depth() == 1)
            draw_key = layer->draw_id;
        // The prepared layer replaces the original in two cases only: a stroke drawn with a
        // marker, where such strokes are accepted, and a texture fill when drawing on a canvas. In
        // every other case the original layer is drawn.
        if (const auto prepared = layer->get_prepared(static_cast<int>(i))) {
            if (accepts_prepared_strokes() && prepared->layer_type() == Symbol_layer::stroke) {
                const auto& stroke = static_cast<const Stroke_layer&>(*prepared).get_stroke();
                if (stroke && stroke->get_marker())
                    layer = prepared;
            } else if (draws_on_canvas() && prepared->layer_type() == Symbol_layer::fill) {
                const auto& pattern = static_cast<const Fill_layer&>(*prepared).get_pattern();
                if (pattern && pattern->pattern_type() == Pattern::texture)
                    layer = prepared;
            }
        }
        draw_layer_with_effects(layer, geometry);
    }
}

void Symbol_draw_helper::draw_layer_with_effects(
    const std::shared_ptr<Symbol_layer>& layer, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    const auto cursor = layer->get_geometric_effect_count() == 0
        ? nullptr
        : apply_geometric_effects(geometry, *layer, top_distance_scale());
    // No cursor means the geometry is drawn as it came. A cursor that yields nothing is different:
    // the layer then draws nothing.
    if (!cursor) {
        draw_layer(layer, geometry);
        return;
    }
    while (const auto effected = cursor->next())
        draw_layer(layer, effected);
}

void Symbol_draw_helper::draw_layer(
    const std::shared_ptr<Symbol_layer>& layer, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (!layer || !geometry)
        return;
    switch (layer->layer_type()) {
    case Symbol_layer::fill:
        draw_fill_layer(static_cast<Fill_layer&>(*layer), geometry);
        break;
    case Symbol_layer::stroke:
        draw_stroke_layer(static_cast<Stroke_layer&>(*layer), geometry);
        break;
    case Symbol_layer::marker:
        draw_marker_layer(static_cast<Marker_layer&>(*layer), geometry);
        break;
    case Symbol_layer::text:
        draw_text_layer(static_cast<Text_layer&>(*layer), geometry);
        break;
    case Symbol_layer::group:
        draw_group_layer(static_cast<Group_layer&>(*layer), geometry);
        break;
    default:
        break;
    }
}

void Symbol_draw_helper::draw_fill_layer(Fill_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    std::shared_ptr<Geometry::Geometry> area;
    const int type = geometry->get_type();
    // Open lines are filled only inside a vector marker, which raises marker_depth; elsewhere a
    // fill layer ignores them. An envelope is filled through its ring.
    if (type == Geometry::Geometry_type::Polygon || (marker_depth > 0 && type == Geometry::Geometry_type::Polyline))
        area = geometry;
    else if (type == Geometry::Geometry_type::Envelope)
        area = envelope_ring(*geometry);
    const auto& pattern = layer.get_pattern();
    if (!area || !pattern)
        return;
    switch (pattern->pattern_type()) {
    case Pattern::solid: {
        // Starts with zero alpha, in case the pattern leaves the colour unset.
        std::uint32_t colour = 0;
        pattern->get_solid_color(colour);
        fill_geometry(*area, colour);
        break;
    }
    case Pattern::hatch: {
        auto& hatch = static_cast<Hatch_pattern&>(*pattern);
        const auto line_symbol = hatch.get_line_symbol();
        if (!line_symbol)
            break;
        Geometry::Envelope_2D box;
        area->query_envelope_2D(box);
        // Hatch lines cover the envelope and run past the area, so they are drawn inside a clip of
        // the area's shape. The line symbol is checked before the clip opens, so that exit leaves
        // no clip behind.
        begin_clip(*area);
        if (const auto lines = build_hatch_lines(hatch, box, top_distance_scale()))
            draw_symbol_layers(line_symbol, lines);
        end_clip();
        break;
    }
    case Pattern::gradient:
        fill_geometry(*area, opaque_black_colour);
        break;
    case Pattern::tiled: {
        const auto& tile = static_cast<const Tiled_pattern&>(*pattern);
        // A tiled pattern is drawn as a picture marker built for this one call, which lets it
        // share the tiling of the texture case.
        auto picture = std::make_shared<Picture_marker>();
        picture->url = tile.url;
        picture->image_data = tile.image_data;
        picture->size = tile.height;
        picture->scaleX = tile.scaleX;
        fill_with_picture(area, picture, override_rotation + tile.rotation);
        break;
    }
    case Pattern::texture: {
        const auto& texture = static_cast<const Texture_pattern&>(*pattern);
        fill_with_picture(area, texture.get_marker(), override_rotation + texture.rotation);
        break;
    }
    default:
        break;
    }
}

void Symbol_draw_helper::draw_stroke_layer(Stroke_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    std::shared_ptr<Geometry::Geometry> line;
    const int type = geometry->get_type();
    if (type == Geometry::Geometry_type::Polyline || type == Geometry::Geometry_type::Polygon)
        line = geometry;
    else if (type == Geometry::Geometry_type::Envelope)
        line = envelope_ring(*geometry);
    const auto& stroke = layer.get_stroke();
    if (!line || !stroke)
        return;
    // Comes before the colour and width tests, so a stroke with a marker is drawn even when its
    // own width is 0 or its colour has no alpha.
    if (stroke->get_marker()) {
        stroke_with_marker(line, stroke->get_marker());
        return;
    }
    std::uint32_t colour = stroke->color;
    // A pattern takes precedence over the stroke's own colour, and one without a solid colour is
    // drawn in opaque black.
    if (const auto pattern = stroke->get_pattern()) {
        if (!pattern->get_solid_color(colour))
            colour = opaque_black_colour;
    }
    // The form !(width > 0) refuses a NaN width as well as zero and negative ones.
    if (!has_alpha(colour) || !(stroke->width > 0))
        return;
    stroke_geometry(*line, stroke->width * top_stroke_scale(), stroke->capStyle, stroke->joinStyle, colour);
}

void Symbol_draw_helper::draw_marker_layer(Marker_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    const auto& marker = layer.get_marker();
    if (!marker)
        return;
    // Only markers of the outermost symbol take symbol_scale here; deeper ones are drawn inside a
    // transform that already holds it.
    const double f = depth() == 1 ? symbol_scale : 1;
    const auto offset = top_anchor_offset() + alignment_offset_of(layer);
    // A text placement wins over a marker placement, and the bare geometry is used only when the
    // layer has neither.
    if (const auto& placement = layer.get_text_placement()) {
        const auto cursor = placement->create_cursor(geometry, frame_extent());
        if (!cursor)
            return;
        const auto me = layer_extent(layer);
        Geometry::Point_2D p;
        int h = 0;
        int v = 0;
        while (const auto w = cursor->next(p, h, v)) {
            const auto shift = marker_step_shift(me, h, v);
            // The shift sits inside the step's matrix, so it turns with the step. For a box from x
            // 0 to 10 and centre alignment it is -5, which puts the middle of the marker on the
            // step's point.
            draw_marker(marker, p, times(*w, Matrix { f, 0, shift.x, 0, f, shift.y }));
        }
        return;
    }
    if (layer.get_marker_placement()) {
        draw_placed_markers(layer, geometry, offset, f);
        return;
    }
    // The closing factor f / symbol_scale is 1 at depth 1. In a nested symbol with symbol_scale 2
    // it is 0.5, so the offsets keep the scale while the marker itself does not take it a second
    // time.
    const Matrix matrix = times(override_rotation_matrix(),
        times(scaled(symbol_scale, times(top_group_matrix(), translation(offset.x, offset.y))),
            scaling(f / symbol_scale, f / symbol_scale)));
    // Inside a placed group the group matrices hold the step, so the marker goes to the step's
    // anchor and not to the geometry's point, which is only the origin.
    const auto at
        = [&](const Geometry::Point_2D& p) { draw_marker(marker, group_matrices.empty() ? p : anchor, matrix); };
    const int type = geometry->get_type();
    if (type == Geometry::Geometry_type::Point) {
        at(static_cast<const Geometry::Point&>(*geometry).get_xy());
    } else if (type == Geometry::Geometry_type::Multi_point || type == Geometry::Geometry_type::Polyline
        || type == Geometry::Geometry_type::Polygon) {
        const auto& vertices = static_cast<const Geometry::Multi_vertex_geometry&>(*geometry);
        const int count = vertices.get_point_count();
        for (int i = 0; i < count; ++i)
            at(vertices.get_xy(i));
    }
}

void Symbol_draw_helper::draw_placed_markers(Marker_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry,
    const Geometry::Point_2D& offset, double f)
{
    const auto& marker = layer.get_marker();
    const auto& placement = *layer.get_marker_placement();
    const int kind = placement.type;
    // Markers along a line leave out the override rotation when parameter 3 is set, as
    // stroke_with_marker does.
    const Matrix r = kind == Marker_placement::along_line_same_size && placement.get_bool(3)
        ? Matrix {}
        : override_rotation_matrix();
    const bool clipped = (kind == Marker_placement::inside_polygon || kind == 109)
        && geometry->get_type() == Geometry::Geometry_type::Polygon;
    if (clipped)
        begin_clip(*geometry);
    // Made before the cursor, so the return for a missing cursor also closes the clip. The flag
    // keeps end_clip from running where no clip was begun.
    struct Clip_closer
    {
        Symbol_draw_helper& helper;
        bool clipped;
        ~Clip_closer()
        {
            if (clipped)
                helper.end_clip();
        }
    } closer { *this, clipped };
    const auto cursor = placement.create_cursor(geometry, top_distance_scale());
    if (!cursor)
        return;
    const Matrix anchored = times(top_group_matrix(), translation(offset.x, offset.y));
    // Cursors come in two kinds: one gives a point beside each matrix, the other has the position
    // inside the matrix itself.
    if (cursor->has_anchors()) {
        const Matrix tail = times(scaled(symbol_scale, anchored), scaling(f / symbol_scale, f / symbol_scale));
        Geometry::Point_2D p;
        while (const auto v = cursor->next_with_anchor(p))
            draw_marker(marker, group_matrices.empty() ? p : anchor, times(r, times(*v, tail)));
        return;
    }
    while (const auto v = cursor->next()) {
        // Here the step sits between the group matrix and the anchor offset.
        Matrix matrix
            = times(r, times(top_group_matrix(), times(*v, times(translation(offset.x, offset.y), scaling(f, f)))));
        Geometry::Point_2D position = anchor;
        // Outside a placed group the translation is taken out and passed as the position; it has
        // to be zeroed in the matrix, or the marker would be moved twice. Inside one it stays in
        // the matrix and the group's anchor is the position.
        if (group_matrices.empty()) {
            position = { matrix.xd, matrix.yd };
            matrix.xd = 0;
            matrix.yd = 0;
        }
        draw_marker(marker, position, matrix);
    }
}

void Symbol_draw_helper::draw_text_layer(Text_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (layer.text.empty())
        return;
    const double k = top_stroke_scale();
    // Both angles are taken clockwise and add up: a layer angle of 30 and an override of 15 give
    // -45 degrees, in radians.
    double alpha = -(layer.angle * radians_per_degree);
    if (override_rotation != 0)
        alpha -= override_rotation * radians_per_degree;
    const auto font = text_layer_font(layer);
    if (const auto& placement = layer.get_text_placement()) {
        // Copied, because an empty extent is replaced here by a zero box at the origin, and the
        // frame's own extent must stay as it was.
        auto e = frame_extent();
        if (e.is_empty())
            e = Geometry::Envelope_2D(0, 0, 0, 0);
        const auto cursor = placement->create_cursor(geometry, e);
        if (!cursor)
            return;
        // Measured once before the loop, since the text and its box are the same at every step.
        const auto te = layer_extent(layer);
        Geometry::Point_2D p;
        // A cursor that sets no alignment (a point placed "around" it) keeps
        // the layer's own: the extent is measured with them and draw_text
        // places the text by them about the point, so no step shift is added.
        int h = unset_alignment;
        int v = unset_alignment;
        while (const auto w = cursor->next(p, h, v)) {
            const auto shift = text_step_shift(te, h, v);
            // The rotation is innermost: the text turns about its own origin, then the shift and
            // the layer's offsets move it, and then the step's matrix applies.
            const Matrix placed = scaled(
                k, times(*w, times(translation(shift.x + layer.xOffset, shift.y + layer.yOffset), rotation(alpha))));
            draw_text(layer.text, font, layer.style, placement_for(p, placed, 0));
        }
        return;
    }
    // Without a placement the text is drawn once, at the current anchor, moved by the offsets of
    // the enclosing groups and of its own alignment.
    const auto a = top_anchor_offset() + alignment_offset_of(layer);
    draw_text_with(layer.text, font, layer.style, anchor, scaled(k, times(top_group_matrix(), translation(a.x, a.y))));
}

void Symbol_draw_helper::draw_group_layer(Group_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (const auto& placement = layer.get_text_placement()) {
        // Placed children take their positions from the group matrices and
        // the anchor, drawn for the origin.
        const auto origin = std::make_shared<Geometry::Point>(0.0, 0.0);
        const auto draw_children = [&] {
            for (std::size_t i = 0; i < layer.get_layer_count(); ++i)
                draw_layer_with_effects(layer.get_layer(i), origin);
        };
        const auto cursor = placement->create_cursor(geometry, frame_extent());
        if (!cursor)
            return;
        const auto ge = layer_extent(layer);
        Geometry::Point_2D p;
        int h = 0;
        int v = 0;
        while (const auto w = cursor->next(p, h, v)) {
            const auto shift = group_step_shift(ge, h, v);
            // Set anew at each step, before the children are drawn, because markers and unplaced
            // texts in the group take their position from it.
            anchor = p;
            // Built on the enclosing group's matrix, so placed groups can nest. Popper removes it
            // at the end of each step; otherwise the next step would be placed relative to this
            // one.
            group_matrices.push_back(times(top_group_matrix(), times(*w, translation(shift.x, shift.y))));
            struct Popper
            {
                std::vector<Matrix>& stack;
                ~Popper() { stack.pop_back(); }
            } popper { group_matrices };
            draw_children();
        }
        return;
    }
    // Without a placement nothing else carries the position: the children
    // are drawn for the group's own geometry, moved by the anchor offsets.
    anchor_offsets.push_back(top_anchor_offset() + alignment_offset_of(layer));
    // Offsets add up from group to group: (2, 0) outside and (3, 1) here give the children (5, 1).
    // The pop keeps them from reaching layers that follow the group.
    struct Popper
    {
        std::vector<Geometry::Point_2D>& stack;
        ~Popper() { stack.pop_back(); }
    } popper { anchor_offsets };
    for (std::size_t i = 0; i < layer.get_layer_count(); ++i)
        draw_layer_with_effects(layer.get_layer(i), geometry);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
