#pragma once

#include "cim_rasterizer/model/Marker.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

// A circle or a square with a fill and an outline.
class Simple_marker : public Marker
{
public:
    enum Shape : int { circle = 0, square = 1 };

    std::unique_ptr<Marker> new_instance() const override { return std::make_unique<Simple_marker>(); }
    std::shared_ptr<Marker> new_shared_instance() const override { return std::make_shared<Simple_marker>(); }
    // Throws "not a simple marker".
    void copy_to(Marker& target) const override;
    int marker_type() const override { return simple; }
    // Half side (size + outline width) / 2.
    Geometry::Envelope_2D query_envelope() const override;
    // None with a transparent outline colour; else the outline colour when
    // the outline has a width, the fill colour when not.
    bool get_single_color(std::uint32_t& color) const override;

    std::uint32_t fillColor = 0;
    std::uint32_t outlineColor = 0;
    double outlineWidth = 0;
    int simpleMarkerType = circle;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
