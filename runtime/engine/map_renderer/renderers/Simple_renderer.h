#pragma once

#include "map_renderer/renderers/Renderer.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// Gives every graphic and row the same symbol, a default simple marker
// until another is set. Renderer JSON "simple".
class Simple_renderer : public Renderer
{
public:
    Simple_renderer();
    // The symbol is cloned: the copy shares none with this renderer.
    Simple_renderer(const Simple_renderer& other);

    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Renderer> clone() const override;
    const std::shared_ptr<Symbol>* symbol_for_row(
        const Geodatabase::Row_values& row, const Field_names& field_names) const override;
    std::shared_ptr<Symbol> symbol_for_attributes(const Graphic_base* graphic) const override;
    Geometry::Envelope_2D symbols_extent() const override;
    void collect_symbols(std::vector<std::shared_ptr<Symbol>>& symbols) const override;
    void collect_symbols_2(std::vector<std::shared_ptr<Symbol>>& symbols) const override;

    const std::shared_ptr<Symbol>& symbol() const { return symbol_; }
    // An empty symbol is ignored: the renderer always has one.
    void set_symbol(std::shared_ptr<Symbol> symbol);
    const std::string& label() const { return label_; }
    void set_label(const std::string& label) { label_ = label; }
    const std::string& description() const { return description_; }
    void set_description(const std::string& description) { description_ = description; }

private:
    std::string description_;
    std::string label_;
    std::shared_ptr<Symbol> symbol_;
};

} // namespace Vexa_runtimecore::Map_renderer
