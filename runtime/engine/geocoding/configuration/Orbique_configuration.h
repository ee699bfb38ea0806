#pragma once

#include "geocoding/configuration/Configuration_contents.h"

#include <memory>

namespace Vexa_runtimecore::Geocoding {

class Input_stream;
class Property_set;
class Virtual_row_impl;

// A locator's configuration file (".locb") in memory: its properties, input
// fields, character tables, grammar with its dictionaries, candidate
// formatters and mapping schema. Complete when constructed and read-only
// afterwards but for set_spatial_reference; shared by the locator and its
// parser.
class Orbique_configuration
{
public:
    // Reads the whole stream. Unsupported_file_format_exception for a file
    // that is short, refers past any list it indexes or is otherwise
    // malformed; the overrides replace stored properties of the same name.
    explicit Orbique_configuration(Input_stream& stream, Property_set* overrides = nullptr);
    virtual ~Orbique_configuration();
    Orbique_configuration(const Orbique_configuration&) = delete;
    Orbique_configuration& operator=(const Orbique_configuration&) = delete;

    // Sets "Locator.SpatialReference" and binds every match method again.
    void set_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> spatial_reference);

    // The row of geocoding candidates: stored and computed fields, the shape
    // computed when the schema says how, else the record's.
    std::shared_ptr<Virtual_row_impl> make_candidate_row() const;
    // The same fields with the record's own shape.
    std::shared_ptr<Virtual_row_impl> make_reverse_row() const;

    const Character_tables& character_tables() const { return contents_.character_tables; }
    const std::vector<std::unique_ptr<Candidate_formatter>>& candidate_formatters() const
    {
        return contents_.candidate_formatters;
    }
    const Symbol& text_symbol() const { return contents_.text_symbol; }
    const Symbol& terminator_symbol() const { return contents_.terminator_symbol; }
    Symbol* multi_field_root() const { return contents_.multi_field_root; }
    Symbol* single_line_root() const { return contents_.single_line_root; }
    const std::vector<std::unique_ptr<Symbol>>& symbols() const { return contents_.symbols; }
    const std::shared_ptr<Property_set_impl>& properties() const { return contents_.properties; }
    const std::vector<Input_field_definition>& input_fields() const { return contents_.input_fields; }
    const Input_field_definition& single_line_field() const { return contents_.single_line_field; }
    bool has_single_line_field() const { return contents_.has_single_line_field; }
    const std::vector<std::unique_ptr<Synonym_dictionary>>& synonym_dictionaries() const
    {
        return contents_.synonym_dictionaries;
    }
    const Mapping_schema& mapping_schema() const { return contents_.mapping_schema; }
    // The locator completes the type codes of its output fields from its data.
    Mapping_schema& mapping_schema() { return contents_.mapping_schema; }
    const Field_index_map& field_index_by_name() const { return contents_.field_index_by_name; }
    const std::vector<Method_binding>& method_bindings() const { return contents_.method_bindings; }
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference() const
    {
        return contents_.spatial_reference;
    }

private:
    std::shared_ptr<Virtual_row_impl> make_row(bool computed_shape) const;

    Configuration_contents contents_;
};

} // namespace Vexa_runtimecore::Geocoding
