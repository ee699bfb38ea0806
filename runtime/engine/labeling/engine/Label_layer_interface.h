#pragma once

#include "geometry/base/Point_2D.h"
#include "labeling/engine/Glyph_placement.h"
#include "labeling/engine/Render_position.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Labeling {

class Label_class;

template <int Dimension>
class Label_layer_interface;

// What the label engine calls on the layer that owns it, graphic id first.
// Every per-graphic operation does nothing for an id the layer does not know.
template <>
class Label_layer_interface<2>
{
public:
    virtual ~Label_layer_interface() = default;

    // The id of a new label graphic, -1 when none was made.
    virtual std::int32_t add_label(
        const std::string& text, const Label_class& label_class, const Render_position<2>& position)
        = 0;
    virtual void set_label_anchor(std::int32_t id, Geometry::Point_2D point) = 0;
    // Pixels; the layer converts them to its own units.
    virtual void set_label_offset(std::int32_t id, Geometry::Point_2D offset) = 0;
    virtual void set_label_text(std::int32_t id, const std::string& text) = 0;
    // Degrees.
    virtual void set_label_angle(std::int32_t id, double angle) = 0;
    virtual void set_label_glyphs(std::int32_t id, const std::vector<Glyph_placement>& glyphs) = 0;
    virtual void set_label_visible(std::int32_t id, bool visible) = 0;
    // 0-1.
    virtual void set_label_opacity(std::int32_t id, double opacity) = 0;
    virtual void set_label_min_scale(std::int32_t, double) { }
    virtual void set_label_max_scale(std::int32_t, double) { }
    virtual void remove_label(std::int32_t id) = 0;
    // Around adding or updating a label class, and around removing one.
    virtual void label_class_changing(std::int32_t) { }
    virtual void label_class_changed(std::int32_t) { }
    virtual void label_class_removing(std::int32_t) { }
    virtual void label_class_removed(std::int32_t) { }
    // Durations of label fades, moves and turns in steps of 20 ms, the
    // engine's settings A, B and C.
    virtual std::uint8_t fade_steps() const { return 0; }
    virtual void set_fade_steps(std::uint8_t) { }
    virtual std::uint8_t move_steps() const { return 0; }
    virtual void set_move_steps(std::uint8_t) { }
    virtual std::uint8_t rotate_steps() const { return 0; }
    virtual void set_rotate_steps(std::uint8_t) { }
};

} // namespace Vexa_runtimecore::Labeling
