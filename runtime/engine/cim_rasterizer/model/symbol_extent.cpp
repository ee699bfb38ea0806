// Symbol::query_extent: the reach of a symbol estimated from its model.
#include "cim_rasterizer/model/Symbol.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol_layer.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Growths add up: effects of 2 and 3 widen a zero box to -5..5 on both axes. Null entries are
// skipped.
void grow_by_effects(Geometry::Envelope_2D& extent, const Geometric_effects& effects)
{
    for (const auto& effect : effects.list()) {
        if (effect) {
            const double g = effect->extent_growth();
            extent.inflate(g, g);
        }
    }
}

// Widens by the parts of the marker's envelope beyond the anchor point.
void widen_by_marker(Geometry::Envelope_2D& extent, const Marker& marker)
{
    // The marker's box is relative to its anchor, so a side moves out by the marker's own reach on
    // that side. An extent of -2..2 and a marker of -3..5 give -5..7; a marker of 1..5 leaves the
    // low side at -2 instead of pulling it in.
    const auto m = marker.query_envelope();
    if (m.xmin < 0)
        extent.xmin += m.xmin;
    if (m.ymin < 0)
        extent.ymin += m.ymin;
    if (m.xmax > 0)
        extent.xmax += m.xmax;
    if (m.ymax > 0)
        extent.ymax += m.ymax;
}

} // namespace

// The union starts from the zero box, so the result contains the origin and a symbol without
// layers gives 0, 0, 0, 0.
Geometry::Envelope_2D Symbol::query_extent() const
{
    Geometry::Envelope_2D shared(0, 0, 0, 0);
    grow_by_effects(shared, effects_);
    Geometry::Envelope_2D result(0, 0, 0, 0);
    for (const auto& layer : layers_) {
        if (!layer)
            continue;
        // A copy, so one layer's growth does not carry over to the next. With a shared growth of
        // 2, a layer effect of 1 and a half width of 3, the layer reaches -6..6. Layers other than
        // strokes and markers grow by effects alone.
        auto e = shared;
        grow_by_effects(e, layer->geometric_effects());
        if (layer->layer_type() == Symbol_layer::stroke) {
            if (const auto& stroke = static_cast<const Stroke_layer&>(*layer).get_stroke()) {
                const double h = stroke_half_width(stroke->width, stroke->capStyle, stroke->joinStyle);
                e.inflate(h, h);
            }
        } else if (layer->layer_type() == Symbol_layer::marker) {
            const auto& marker_layer = static_cast<const Marker_layer&>(*layer);
            if (const auto& placement = marker_layer.get_marker_placement()) {
                const double g = placement->extent_growth();
                e.inflate(g, g);
            }
            if (const auto& marker = marker_layer.get_marker())
                widen_by_marker(e, *marker);
        }
        // NaN never wins these comparisons, so an empty e changes nothing.
        if (e.xmin < result.xmin)
            result.xmin = e.xmin;
        if (e.ymin < result.ymin)
            result.ymin = e.ymin;
        if (e.xmax > result.xmax)
            result.xmax = e.xmax;
        if (e.ymax > result.ymax)
            result.ymax = e.ymax;
    }
    return result;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
