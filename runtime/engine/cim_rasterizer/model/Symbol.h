#pragma once

#include "cim_rasterizer/model/Geometric_effects.h"
#include "geometry/base/Envelope_2D.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Common {
class JSON_parser;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;
class Symbol_layer;

// An ordered stack of symbol layers, kept bottom-up (index 0 is drawn first),
// with effects applied to the geometry before any layer sees it. The weak
// self reference of enable_shared_from_this is filled whenever a symbol is
// placed in a shared pointer, by create or by the holder of a clone.
class Symbol : public std::enable_shared_from_this<Symbol>
{
public:
    enum Kind : int {
        not_set = 0,
        point_symbol = 1,
        line_symbol = 2,
        polygon_symbol = 3,
        text_symbol = 4,
    };

    static std::shared_ptr<Symbol> create() { return std::make_shared<Symbol>(); }
    // The symbol of a CIM JSON document (defined with the JSON reader):
    // null for an empty text or an object that makes no symbol; the
    // reader's and the parser's exceptions pass to the caller.
    static std::shared_ptr<Symbol> from_json_text(const std::string& text);
    static std::shared_ptr<Symbol> from_json(Common::JSON_parser& parser);

    std::size_t get_layer_count() const { return layers_.size(); }
    // Throws std::out_of_range "layer index out of range".
    std::shared_ptr<Symbol_layer> get_layer(std::size_t index) const;
    // Null is stored like any layer.
    void add_layer(std::shared_ptr<Symbol_layer> layer) { layers_.push_back(std::move(layer)); }
    // Before `index`, or on top when `index` is not below the count.
    void insert_layer(std::size_t index, std::shared_ptr<Symbol_layer> layer);
    // Throws like get_layer.
    void remove_layer(std::size_t index);

    std::size_t get_geometric_effect_count() const { return effects_.count(); }
    // Throws std::out_of_range "geometric effect index out of range".
    std::shared_ptr<Geometric_effect> get_geometric_effect(std::size_t index) const { return effects_.get(index); }
    void add_geometric_effect(std::shared_ptr<Geometric_effect> effect) { effects_.add(std::move(effect)); }
    void remove_geometric_effect(std::size_t index) { effects_.remove(index); }
    const Geometric_effects& geometric_effects() const { return effects_; }

    // How far the symbol reaches around its anchor point, in points, from
    // the model alone: effect and stroke growth and the parts of markers
    // beyond the anchor. Always holds the anchor point unless an effect
    // shrinks everything away, which leaves (0, 0, 0, 0).
    Geometry::Envelope_2D query_extent() const;

    // A deep copy: clones of every effect and layer (null entries stay null).
    std::unique_ptr<Symbol> clone() const;
    // The same made by make_shared, with its self reference set.
    std::shared_ptr<Symbol> clone_shared() const;

    std::string name;
    // Set by the drawing helper once it prepared and aligned the layers.
    bool prepared = false;
    int kind = not_set;
    // Read from, and written as, a symbol reference.
    bool is_reference = false;

private:
    void copy_into(Symbol& copy) const;

    Geometric_effects effects_;
    std::vector<std::shared_ptr<Symbol_layer>> layers_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
