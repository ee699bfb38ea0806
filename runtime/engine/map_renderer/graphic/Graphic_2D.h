#pragma once

#include "map_renderer/graphic/Graphic.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Map_renderer {

// The graphic of 2D maps, always owned by a shared pointer.
class Graphic_2D final : public Graphic, public std::enable_shared_from_this<Graphic_2D>
{
public:
    static std::shared_ptr<Graphic> create();
    // The geometry is shared, not copied.
    static std::shared_ptr<Graphic> create(
        std::shared_ptr<Symbol> symbol, std::shared_ptr<Geometry::Geometry> geometry);

    // What assign copies, and whether the graphic lies in its layer's time
    // extent.
    Graphic_2D(const Graphic_2D& other);

    void set_symbol(std::shared_ptr<Symbol> symbol) override { store_symbol(std::move(symbol)); }
    void set_alpha(std::uint8_t alpha) override { store_alpha(alpha); }
    void set_visible(bool visible) override { store_visible(visible); }
    void set_labels_visible(bool visible) override { store_labels_visible(visible); }
    std::string attributes_to_json() const override;
    std::shared_ptr<Graphic> clone() const override;
    void set_draw_order(std::int32_t draw_order) override { store_draw_order(draw_order); }
    // Takes clones of the other's symbol and geometry, a copy of its
    // attributes and its display state; nothing for the graphic itself.
    // Raises Invalid_argument_exception "Invalid assignment between
    // different class instances." for a graphic of another class.
    virtual void assign(const Graphic& other);

    // 1 while the owning layer draws this selected graphic with a selection
    // symbol of its own.
    std::int32_t selection_symbol_in_use() const { return selection_symbol_in_use_; }
    void set_selection_symbol_in_use(std::int32_t in_use) { selection_symbol_in_use_ = in_use; }
    bool in_time_extent() const { return in_time_extent_; }

private:
    Graphic_2D() = default;
    Graphic_2D& operator=(const Graphic_2D&) = delete;

    std::int32_t selection_symbol_in_use_ = 0;
    bool in_time_extent_ = true;
};

} // namespace Vexa_runtimecore::Map_renderer
