/*
 * Copies the plain display values member by member without going through the virtual setters, so
 * symbol, geometry and scale dependence stay untouched.
 */
#include "map_renderer/graphic/Graphic.h"

namespace Vexa_runtimecore::Map_renderer {

void Graphic::copy_display_state(const Graphic& other)
{
    id_ = other.id_;
    draw_order_ = other.draw_order_;
    text_a_ = other.text_a_;
    text_b_ = other.text_b_;
    visible_ = other.visible_;
    labels_visible_ = other.labels_visible_;
    selected_ = other.selected_;
    alpha_ = other.alpha_;
    angle_ = other.angle_;
    scale_ = other.scale_;
}

} // namespace Vexa_runtimecore::Map_renderer
