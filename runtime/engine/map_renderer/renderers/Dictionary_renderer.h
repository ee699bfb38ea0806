#pragma once

#include "map_renderer/renderers/Renderer.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Dictionary_adapter;

// Gives graphics multi-part CIM symbols that a symbol dictionary assembles
// from their attributes; feature rows get none. Renderer JSON "dictionary".
// Without a dictionary of a supported type the renderer gives nothing and
// writes no JSON.
class Dictionary_renderer : public Renderer
{
public:
    Dictionary_renderer();
    // The copy shares the adapter and its caches.
    Dictionary_renderer(const Dictionary_renderer& other) = default;

    // Throws Invalid_argument_exception "Invalid JSON. dictionaryRenderer
    // failed to create dictionary" when a supported dictionary has no
    // adapter.
    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Renderer> clone() const override;
    const std::shared_ptr<Symbol>* symbol_for_row(
        const Geodatabase::Row_values& row, const Field_names& field_names) const override;
    // A new symbol for every call, its parts shared through the adapter's
    // caches; empty when "field" is set and the graphic lacks it.
    std::shared_ptr<Symbol> symbol_for_attributes(const Graphic_base* graphic) const override;
    Geometry::Envelope_2D symbols_extent() const override { return {}; }
    bool uses_any_field(const std::set<std::string>& names) const override;
    bool uses_field(const std::string& name) const override;
    void collect_symbols(std::vector<std::shared_ptr<Symbol>>&) const override { }
    void collect_symbols_2(std::vector<std::shared_ptr<Symbol>>&) const override { }

    // Empty without a dictionary.
    std::string dictionary_type() const;
    const std::string& field() const { return field_; }
    const std::string& description() const { return description_; }
    double symbol_scale_factor() const { return symbol_scale_factor_; }
    bool labels_visible() const { return labels_visible_; }
    double min_label_scale() const { return min_label_scale_; }
    double max_label_scale() const { return max_label_scale_; }

private:
    bool labels_visible_ = true;
    double min_label_scale_ = 0;
    double max_label_scale_ = 0;
    double symbol_scale_factor_ = 1.0;
    std::string description_;
    std::shared_ptr<Dictionary_adapter> adapter_;
    std::string field_;
};

// Lets Renderer::create and renderer JSON make dictionary renderers;
// initialize_map_renderer() calls it.
void install_dictionary_renderer();

} // namespace Vexa_runtimecore::Map_renderer
