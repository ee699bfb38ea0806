/*
 * Measures the boxes that symbol layers occupy and moves them so that aligned layers meet.
 * layer_extent fills the box a marker, text or group layer keeps, and group_extent does the same
 * for a group by merging its children. align_layers walks a symbol in order and shifts a layer
 * that has an alignment against the boxed layer just before it, leaving the shift in the
 * alignment, where drawing reads it back. frame_extent is separate: it measures what a whole
 * symbol takes up around its geometry and keeps the result in the current frame.
 */
#include "cim_rasterizer/drawing/Symbol_draw_helper.h"

#include "cim_rasterizer/drawing/text_layer_font.h"
#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Alignment parameters: source x and y, destination x and y.
constexpr int source_x = 1;
constexpr int source_y = 2;
constexpr int destination_x = 3;
constexpr int destination_y = 4;

// Marker, text and group layers keep a box; fills and strokes give null, which callers take as a
// layer to pass over. The layer type decides the cast, so it must match the object's real class.
Boxed_layer* boxed(Symbol_layer& layer)
{
    switch (layer.layer_type()) {
    case Symbol_layer::marker:
        return &static_cast<Marker_layer&>(layer);
    case Symbol_layer::text:
        return &static_cast<Text_layer&>(layer);
    case Symbol_layer::group:
        return &static_cast<Group_layer&>(layer);
    default:
        return nullptr;
    }
}

double x_of(const Geometry::Envelope_2D& e, int code)
{
    switch (code) {
    case 0:
        return e.xmin;
    case 1:
        return (e.xmin + e.xmax) / 2;
    case 2:
        return e.xmax;
    default:
        return 0;
    }
}

// Code 2 falls to the default and reads y 0, whatever the box, so layers aligned by it meet at the
// origin's height.
double y_of(const Geometry::Envelope_2D& e, int code)
{
    switch (code) {
    case 0:
        return e.ymax;
    case 1:
        return (e.ymin + e.ymax) / 2;
    case 3:
        return e.ymin;
    default:
        return 0;
    }
}

// Moves the layer's box so that its alignment point meets the reference's,
// keeping the move in the alignment for drawing.
void align_to(Boxed_layer& layer, const Geometry::Envelope_2D& reference)
{
    auto& alignment = *layer.get_alignment();
    auto& box = layer.box;
    // Source codes pick the point on the reference, destination codes the point on this box. With
    // a reference from x 0 to 10 read at code 2 and a box from 0 to 4 read at code 0, dx is 10 and
    // the box becomes 10 to 14.
    const double dx = x_of(reference, alignment.get_int(source_x)) - x_of(box, alignment.get_int(destination_x));
    const double dy = y_of(reference, alignment.get_int(source_y)) - y_of(box, alignment.get_int(destination_y));
    alignment.offset = { dx, dy };
    if (!box.is_empty())
        box = Geometry::Envelope_2D(box.xmin + dx, box.ymin + dy, box.xmax + dx, box.ymax + dy);
}

} // namespace

Geometry::Envelope_2D Symbol_draw_helper::layer_extent(Symbol_layer& layer)
{
    auto* box_holder = boxed(layer);
    if (!box_holder)
        return {};
    // A filled box is the cache, including any move align_to made to it. A layer that measures as
    // empty is measured again on the next call.
    if (!box_holder->box.is_empty())
        return box_holder->box;
    switch (layer.layer_type()) {
    case Symbol_layer::marker:
        if (const auto& marker = static_cast<Marker_layer&>(layer).get_marker())
            box_holder->box = marker->query_envelope();
        break;
    case Symbol_layer::text: {
        const auto& text = static_cast<Text_layer&>(layer);
        // Empty text is not measured, so its box stays empty and it takes no part in alignment.
        if (!text.text.empty()) {
            box_holder->box = measure_text(text.text, text_layer_font(text), text.style);
        }
        break;
    }
    case Symbol_layer::group:
        return group_extent(static_cast<Group_layer&>(layer));
    default:
        break;
    }
    return box_holder->box;
}

Geometry::Envelope_2D Symbol_draw_helper::group_extent(Group_layer& group)
{
    // An earlier result returns before the loop, so the children are not aligned a second time.
    if (!group.box.is_empty())
        return group.box;
    Geometry::Envelope_2D result;
    Geometry::Envelope_2D previous;
    for (std::size_t i = 0; i < group.get_layer_count(); ++i) {
        const auto child = group.get_layer(i);
        auto* child_box = child ? boxed(*child) : nullptr;
        if (!child_box)
            continue;
        auto e = layer_extent(*child);
        if (!previous.is_empty() && !e.is_empty() && child_box->get_alignment()) {
            align_to(*child_box, previous);
            e = child_box->box;
        }
        // The reference is the last boxed child alone, not the merged result. An empty child also
        // becomes the reference, so the child after it stays where it is.
        previous = e;
        result.merge(e);
    }
    group.box = result;
    return result;
}

const Geometry::Envelope_2D& Symbol_draw_helper::frame_extent()
{
    auto& frame = frames.back();
    if (!frame.extent.is_empty() || !frame.symbol || !frame.geometry)
        return frame.extent;
    // Text and group layers add nothing here, and an envelope geometry gives an empty extent
    // because it counts neither as points nor as lines.
    const auto& symbol = *frame.symbol;
    const int type = frame.geometry->get_type();
    const bool points = type == Geometry::Geometry_type::Point || type == Geometry::Geometry_type::Multi_point;
    const bool lines = type == Geometry::Geometry_type::Polyline || type == Geometry::Geometry_type::Polygon;
    Geometry::Envelope_2D result;
    for (std::size_t i = 0; i < symbol.get_layer_count() && (points || lines); ++i) {
        const auto layer = symbol.get_layer(i);
        if (!layer)
            continue;
        if (layer->layer_type() == Symbol_layer::marker) {
            const auto& marker = static_cast<const Marker_layer&>(*layer).get_marker();
            if (!marker)
                continue;
            auto e = marker->query_envelope();
            // Along a line only the reach across it counts, so x collapses to 0: a marker from
            // (-3, -2) to (3, 2) adds y from -2 to 2. A stroke 4 wide adds the same range.
            if (lines && !e.is_empty())
                e = Geometry::Envelope_2D(0, e.ymin, 0, e.ymax);
            result.merge(e);
        } else if (lines && layer->layer_type() == Symbol_layer::fill) {
            result.merge(Geometry::Envelope_2D(0, 0, 0, 0));
        } else if (lines && layer->layer_type() == Symbol_layer::stroke) {
            if (const auto& stroke = static_cast<const Stroke_layer&>(*layer).get_stroke())
                result.merge(Geometry::Envelope_2D(0, -stroke->width / 2, 0, stroke->width / 2));
        }
    }
    frame.extent = result;
    return frame.extent;
}

void Symbol_draw_helper::align_layers(const Symbol& symbol)
{
    bool any_alignment = false;
    for (std::size_t i = 0; i < symbol.get_layer_count() && !any_alignment; ++i) {
        const auto layer = symbol.get_layer(i);
        const auto* box_holder = layer ? boxed(*layer) : nullptr;
        any_alignment = box_holder && box_holder->get_alignment();
    }
    Geometry::Envelope_2D previous;
    for (std::size_t i = 0; i < symbol.get_layer_count(); ++i) {
        const auto layer = symbol.get_layer(i);
        auto* box_holder = layer ? boxed(*layer) : nullptr;
        if (!box_holder)
            continue;
        // With no alignment among the symbol's own layers, only groups are measured, since their
        // children may still carry alignments that need offsets before drawing.
        if (!any_alignment) {
            if (layer->layer_type() == Symbol_layer::group)
                group_extent(static_cast<Group_layer&>(*layer));
            continue;
        }
        auto e = layer_extent(*layer);
        if (!previous.is_empty() && !e.is_empty() && box_holder->get_alignment()) {
            align_to(*box_holder, previous);
            e = box_holder->box;
        }
        previous = e;
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
