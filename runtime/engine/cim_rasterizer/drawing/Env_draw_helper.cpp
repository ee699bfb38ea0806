/*
 * Measures a symbol by drawing it: the base class walks the layers and calls back here, where
 * fills, strokes and markers each merge a box into one envelope instead of painting. As compute
 * empties that envelope first, one helper can measure several symbols in turn.
 */
#include "cim_rasterizer/drawing/Env_draw_helper.h"

#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Stroke.h"
#include "geometry/model/Geometry.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Env_draw_helper::compute(
    const std::shared_ptr<Symbol>& symbol, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    envelope.set_empty();
    if (symbol)
        draw_symbol_layers(symbol, geometry);
}

// The anchor goes unused; the matrix alone places the marker's box.
void Env_draw_helper::draw_marker(const std::shared_ptr<Marker>& marker, Geometry::Point_2D, const Matrix& matrix)
{
    if (!marker)
        return;
    auto box = marker->query_envelope();
    matrix.transform_envelope(box);
    envelope.merge(box);
}

void Env_draw_helper::fill_geometry(const Geometry::Geometry& geometry, std::uint32_t)
{
    Geometry::Envelope_2D box;
    geometry.query_envelope_2D(box);
    envelope.merge(box);
}

void Env_draw_helper::stroke_geometry(
    const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t)
{
    // Written as a negation so that a NaN width is turned away along with zero and negative ones.
    if (!(width > 0))
        return;
    Geometry::Envelope_2D box;
    geometry.query_envelope_2D(box);
    // The geometry's box covers only the centre line, so it grows on every side by the pen's
    // reach.
    const double h = stroke_half_width(width, cap_style, join_style);
    box.inflate(h, h);
    envelope.merge(box);
}

void Env_draw_helper::draw_text(const std::string&, const Font_description&, const Text_style&, const Placement_record&)
{ }

void Env_draw_helper::draw_marker_image(const std::shared_ptr<Marker_image>&, const Placement_record&) { }

Geometry::Envelope_2D query_symbol_envelope(
    const std::shared_ptr<Symbol>& symbol, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    Env_draw_helper helper;
    helper.compute(symbol, geometry);
    return helper.envelope;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
