#pragma once

#include "geometry/base/Point_2D.h"
#include "labeling/engine/Glyph_placement.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {
class Text_layout;
}

namespace Vexa_runtimecore::Labeling {

template <int Dimension>
class Render_position;

// What the engine hands to the label layer for one shown label: where it
// hangs, how its box is offset and turned, its opacity and the scales
// between which the layer keeps it visible.
template <>
class Render_position<2>
{
public:
    Render_position() = default;
    Render_position(const Render_position&) = default;
    Render_position& operator=(const Render_position&) = default;
    virtual ~Render_position() = default;

    virtual Geometry::Point_2D point() const = 0;
    virtual bool follows_line() const = 0;
    virtual void set_follows_line(bool follows) = 0;
    virtual Geometry::Point_2D direction() const = 0;
    // Degrees, the direction's angle with its sign turned.
    virtual double angle() const = 0;
    virtual Geometry::Point_2D end_point() const = 0;
    virtual Geometry::Point_2D offset() const = 0;
    virtual void set_opacity(double) { }
    virtual double opacity() const { return 0; }
    // Point, offset, direction and the follows-line flag; nothing else.
    virtual bool equals(const Render_position& other) const = 0;
    virtual bool has_glyph_placements() const = 0;
    virtual void set_declutter_scale(double) { }
    virtual double declutter_scale() const { return -1; }
    virtual void set_minimum_scale(double) { }
    virtual double minimum_scale() const { return -1; }
    virtual const std::vector<Glyph_placement>& glyph_placements() const = 0;
    virtual std::shared_ptr<const Map_renderer::Text_layout> text_layout() const = 0;
};

} // namespace Vexa_runtimecore::Labeling
