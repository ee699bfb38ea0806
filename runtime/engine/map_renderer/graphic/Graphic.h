#pragma once

#include "map_renderer/graphic/Graphic_base.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

// A drawable item of a graphics container: its attributes, symbol, geometry
// and display state. The container assigns the id and draws the graphic in
// its draw order.
class Graphic : public Graphic_base
{
public:
    const std::shared_ptr<Symbol>& symbol() const override { return symbol_; }
    virtual void set_alpha(std::uint8_t alpha) = 0;
    virtual void set_visible(bool visible) = 0;
    virtual void set_labels_visible(bool visible) = 0;
    // The attributes as one JSON object (attributes_to_json).
    virtual std::string attributes_to_json() const = 0;
    // The same graphic without drawing sequences.
    virtual std::shared_ptr<Graphic> clone() const = 0;
    virtual void set_draw_order(std::int32_t draw_order) = 0;

    // Shared, not copied.
    const std::shared_ptr<Geometry::Geometry>& geometry() const { return geometry_; }
    void set_geometry(std::shared_ptr<Geometry::Geometry> geometry) { geometry_ = std::move(geometry); }

    std::int32_t id() const { return id_; }
    void set_id(std::int32_t id) { id_ = id; }
    std::int32_t draw_order() const { return draw_order_; }
    // Kept for the containers; nothing in the engine reads them.
    const std::string& text_a() const { return text_a_; }
    void set_text_a(const std::string& text) { text_a_ = text; }
    const std::string& text_b() const { return text_b_; }
    void set_text_b(const std::string& text) { text_b_ = text; }
    bool visible() const { return visible_; }
    bool labels_visible() const { return labels_visible_; }
    bool selected() const { return selected_; }
    // The containers show the selection.
    void set_selected(bool selected) { selected_ = selected; }
    bool scale_dependent() const { return scale_dependent_; }
    std::uint8_t alpha() const { return alpha_; }
    // Degrees in (-180, 180].
    float angle() const { return angle_; }
    float scale() const { return scale_; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    Graphic& operator=(const Graphic&) = default;

    // Id, texts, flags but the scale dependence, draw order, alpha, angle
    // and scale.
    void copy_display_state(const Graphic& other);
    void store_symbol(std::shared_ptr<Symbol> symbol) { symbol_ = std::move(symbol); }
    void store_alpha(std::uint8_t alpha) { alpha_ = alpha; }
    void store_visible(bool visible) { visible_ = visible; }
    void store_labels_visible(bool visible) { labels_visible_ = visible; }
    void store_draw_order(std::int32_t draw_order) { draw_order_ = draw_order; }
    void store_angle(float angle) { angle_ = angle; }
    void store_scale(float scale) { scale_ = scale; }
    void set_scale_dependent(bool scale_dependent) { scale_dependent_ = scale_dependent; }

private:
    std::int32_t id_ = -1;
    std::int32_t draw_order_ = 0;
    std::string text_a_;
    std::string text_b_;
    bool visible_ = true;
    bool labels_visible_ = true;
    bool selected_ = false;
    bool scale_dependent_ = false;
    std::uint8_t alpha_ = 255;
    float angle_ = 0;
    float scale_ = 1;
    std::shared_ptr<Symbol> symbol_;
    std::shared_ptr<Geometry::Geometry> geometry_;
};

} // namespace Vexa_runtimecore::Map_renderer
