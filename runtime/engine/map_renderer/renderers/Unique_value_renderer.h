#pragma once

#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/renderers/Unique_value_info.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Variant;

// Gives a graphic or row the symbol of the class whose value equals its
// values in up to three fields, joined with the delimiter into a key.
// Floating values match a class within the precision its text shows.
// Renderer JSON "uniqueValue".
class Unique_value_renderer : public Renderer
{
public:
    Unique_value_renderer();
    // Every symbol is cloned.
    Unique_value_renderer(const Unique_value_renderer& other);

    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Renderer> clone() const override;
    // Raises Not_implemented_exception "Geodatabase::Value_type default" for
    // a GUID, blob or geometry value.
    const std::shared_ptr<Symbol>* symbol_for_row(
        const Geodatabase::Row_values& row, const Field_names& field_names) const override;
    std::shared_ptr<Symbol> symbol_for_attributes(const Graphic_base* graphic) const override;
    Geometry::Envelope_2D symbols_extent() const override;
    bool uses_any_field(const std::set<std::string>& names) const override;
    bool uses_field(const std::string& name) const override;
    void add_required_fields(std::vector<std::string>& fields) const override;
    void collect_symbols(std::vector<std::shared_ptr<Symbol>>& symbols) const override;
    void collect_symbols_2(std::vector<std::shared_ptr<Symbol>>& symbols) const override;

    const std::vector<std::string>& fields() const { return fields_; }
    void set_fields(const std::vector<std::string>& fields);
    const std::string& field_delimiter() const { return field_delimiter_; }
    const std::string& default_label() const { return default_label_; }
    void set_default_label(const std::string& label) { default_label_ = label; }
    const std::shared_ptr<Symbol>& default_symbol() const { return default_symbol_; }
    // An empty symbol is ignored.
    void set_default_symbol(std::shared_ptr<Symbol> symbol);
    // The first info of a key is kept.
    void add_value_info(const Unique_value_info& info);
    void remove_value_info(const std::vector<std::string>& values);
    // Copies in key order, each with a clone of its symbol.
    void value_infos(std::vector<Unique_value_info>& infos) const;
    // The info stored under the key, copying nothing; null for none.
    const Unique_value_info* find_value_info(const std::string& key) const;

    // The parts joined with the delimiter.
    std::string make_key(const std::vector<std::string>& values) const;

private:
    void read_value_info(Common::JSON_parser& parser);
    const std::shared_ptr<Symbol>* symbol_for_values(const std::vector<const Variant*>& values, bool floating) const;
    // The first info in key order whose parts match within their tolerance.
    const std::shared_ptr<Symbol>* floating_match(const std::vector<const Variant*>& values) const;
    using Info_entry = std::pair<const std::string, Unique_value_info>;
    void index_info(const Info_entry& entry);
    void clear_value_infos();

    std::shared_ptr<Symbol> default_symbol_;
    std::string default_label_;
    std::string field_delimiter_ = ",";
    std::vector<std::string> fields_;
    std::map<std::string, Unique_value_info> value_infos_;
    // For the floating comparison: how many parts the infos have, and per
    // part position the part's number (as strtod reads it) with its info.
    std::multiset<std::size_t> part_counts_;
    std::vector<std::multimap<double, const Info_entry*>> part_numbers_;
    // The exact keys hashed, viewing the map's own keys: features are looked
    // up far more often than infos change.
    std::unordered_map<std::string_view, const std::shared_ptr<Symbol>*> symbols_by_key_;
};

} // namespace Vexa_runtimecore::Map_renderer
