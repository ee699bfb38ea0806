#pragma once

#include "cim_rasterizer/drawing/Symbol_draw_helper.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// A drawing helper that paints nothing: it merges the envelopes of what it
// is asked to fill, stroke and set as markers, in points. Text and images
// add nothing.
class Env_draw_helper : public Symbol_draw_helper
{
public:
    // Empties the envelope, then draws the symbol's layers for the geometry.
    void compute(const std::shared_ptr<Symbol>& symbol, const std::shared_ptr<Geometry::Geometry>& geometry);

    void draw_marker(const std::shared_ptr<Marker>& marker, Geometry::Point_2D anchor, const Matrix& matrix) override;
    void fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour) override;
    void stroke_geometry(
        const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t colour) override;
    void draw_text(const std::string& text, const Font_description& font, const Text_style& style,
        const Placement_record& placement) override;
    void draw_marker_image(const std::shared_ptr<Marker_image>& image, const Placement_record& placement) override;

    Geometry::Envelope_2D envelope;
};

// The envelope of what `symbol` draws for `geometry`, from a dry run; empty
// when nothing is drawn or only text and images are.
Geometry::Envelope_2D query_symbol_envelope(
    const std::shared_ptr<Symbol>& symbol, const std::shared_ptr<Geometry::Geometry>& geometry);

} // namespace Vexa_runtimecore::Cim_rasterizer
