#pragma once

#include "cim_rasterizer/model/Geometric_effects.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// One way of drawing the geometry: fill, stroke, marker, text or group. The
// kinds copy only into their own kind and clone deeply.
class Symbol_layer
{
public:
    enum Kind : int {
        fill = 0,
        stroke = 1,
        marker = 2,
        text = 3,
        group = 4,
    };

    Symbol_layer() = default;
    Symbol_layer(const Symbol_layer&) = delete;
    Symbol_layer& operator=(const Symbol_layer&) = delete;
    virtual ~Symbol_layer() = default;

    // A layer of the same kind at its defaults.
    virtual std::unique_ptr<Symbol_layer> new_instance() const = 0;
    // The same in a shared pointer, made with its count in one allocation.
    virtual std::shared_ptr<Symbol_layer> new_shared_instance() const = 0;
    // Throws std::invalid_argument ("not a fill layer" and the like) and
    // changes nothing when the target is of another kind.
    virtual void copy_to(Symbol_layer& target) const = 0;
    virtual std::unique_ptr<Symbol_layer> clone() const;
    // The clone for a shared holder: one allocation for layer and count.
    std::shared_ptr<Symbol_layer> clone_shared() const;
    virtual int layer_type() const = 0;

    std::size_t get_geometric_effect_count() const { return effects_.count(); }
    // Throws std::out_of_range "geometric effect index out of range".
    std::shared_ptr<Geometric_effect> get_geometric_effect(std::size_t index) const { return effects_.get(index); }
    void add_geometric_effect(std::shared_ptr<Geometric_effect> effect) { effects_.add(std::move(effect)); }
    void remove_geometric_effect(std::size_t index) { effects_.remove(index); }
    const Geometric_effects& geometric_effects() const { return effects_; }

    // The substitute that texture and tile back ends draw instead of this
    // layer, built on the first call for the layer's position in its
    // top-level symbol and returned as it is on every later call; null when
    // the layer has none.
    std::shared_ptr<Symbol_layer> get_prepared(int layer_index);
    // Settles the layer as one without a substitute, drawn directly: the
    // layers inside a tile draw its one period, and a substitute of theirs
    // would hold a tile of the same pattern again, without end.
    void prepare_without_substitute()
    {
        prepared_object_.reset();
        prepared_ = true;
    }

    std::string name;
    // Taken over by the drawing helper while it draws this layer; -1 none.
    int draw_id = -1;

private:
    // Beside draw_id, in what would be its padding: every layer is 8 bytes
    // smaller for it.
    bool prepared_ = false;

protected:
    // Name, draw id and clones of the effects; the target keeps its own
    // prepared substitute.
    void copy_base_to(Symbol_layer& target) const;

private:
    std::shared_ptr<Symbol_layer> build_prepared(int layer_index);

    Geometric_effects effects_;
    std::shared_ptr<Symbol_layer> prepared_object_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
