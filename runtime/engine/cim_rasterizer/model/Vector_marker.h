#pragma once

#include "cim_rasterizer/model/Marker.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Symbol;

// A drawing made of geometries, each with its own symbol, in marker
// coordinates; `size` scales the frame's height.
class Vector_marker : public Marker
{
public:
    std::unique_ptr<Marker> new_instance() const override { return std::make_unique<Vector_marker>(); }
    std::shared_ptr<Marker> new_shared_instance() const override { return std::make_shared<Vector_marker>(); }
    // Throws "not a vector marker". Clones of the graphics are appended
    // after the target's own.
    void copy_to(Marker& target) const override;
    int marker_type() const override { return vector; }
    // Without an anchor, minus the frame centre; a relative anchor scaled to
    // the drawn width and height.
    Geometry::Point_2D get_anchor_point() const override;
    // The union of the graphics' extents around the frame centre, scaled,
    // less the anchor, turned and moved; empty when the geometry and symbol
    // counts differ.
    Geometry::Envelope_2D query_envelope() const override;
    // size / frame height, 1 without a frame or with a zero size or height.
    double get_scale_factor() const override;
    // The one colour all graphic symbols agree on.
    bool get_single_color(std::uint32_t& color) const override;

    std::size_t get_graphic_count() const { return geometries_.size(); }
    // Throws std::out_of_range "geometry index out of range".
    std::shared_ptr<Geometry::Geometry> get_geometry(std::size_t index) const;
    // Throws std::out_of_range "symbol index out of range".
    std::shared_ptr<Symbol> get_symbol(std::size_t index) const;
    void add_graphic(std::shared_ptr<Geometry::Geometry> geometry, std::shared_ptr<Symbol> symbol);

    Geometry::Envelope_2D frame;

private:
    std::vector<std::shared_ptr<Geometry::Geometry>> geometries_;
    std::vector<std::shared_ptr<Symbol>> symbols_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
