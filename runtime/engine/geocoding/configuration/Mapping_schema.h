#pragma once

#include "geocoding/common/Plugin_method.h"
#include "geocoding/common/Virtual_record_base.h"
#include "geocoding/common/Virtual_value.h"
#include "geocoding/common/Virtual_value_method.h"
#include "geocoding/search/Field_value_table.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Candidate_formatter;
struct Symbol;

struct Reference_field_definition
{
    std::string name;
    bool flag = false;
    Symbol* symbol = nullptr; // the grammar symbol that fills the field
    std::unique_ptr<Virtual_value_method> method;
};

// One field of a geocoding candidate and where its value comes from.
struct Output_field
{
    std::uint8_t type = 0; // 7 is the shape
    std::string name;
    std::string alias;
    std::string switch_property; // empty: always on
    std::int32_t number_a = 0;
    std::int32_t length = 0;
    bool match_output = false;
    bool candidate_output = false;
    std::int32_t data_index = -1;
    bool enabled = true;
    std::unique_ptr<Virtual_value> value; // hosted by the schema's record
    Candidate_formatter* formatter = nullptr;
    std::uint16_t formatter_number = 0; // 1-based, 0 for none; resolved once the formatters are read
};

struct Field_annotation
{
    std::uint32_t field = 0;
    bool flag_a = false;
    bool dictionary = false; // searched through the locator's dictionaries
    std::string label;
    std::string alias;
    std::uint8_t role = 0;
};

struct Reverse_geocoding_definition
{
    std::string name;
    bool searches_data = false;
    std::vector<Output_field> output_fields;
    std::shared_ptr<Plugin_method> method;
};

// How a parse and a reference record become a candidate.
struct Mapping_schema
{
    enum : std::int32_t { point = 513, polyline = 25607, polygon = 27656 };

    std::int32_t geometry_type = 0;
    std::vector<Reference_field_definition> reference_fields;
    std::vector<Output_field> output_fields;
    std::unordered_map<std::string, std::unique_ptr<Virtual_value_method>> virtual_field_methods;
    std::unique_ptr<Virtual_value_method> geometry_method;
    std::vector<Field_annotation> field_annotations;
    std::vector<std::vector<std::uint32_t>> field_groups_a;
    std::vector<std::vector<std::uint32_t>> field_groups_b;
    std::unique_ptr<Field_value_table> value_table;
    std::unordered_map<std::string, Reverse_geocoding_definition> reverse_definitions;
    // Hosts the output fields' values; never moves once the schema is read.
    std::unique_ptr<Virtual_record_base> record = std::make_unique<Virtual_record_base>();

    // The stored (not computed) fields whose annotation's dictionary flag is
    // `dictionary`, by their symbol. Unsupported_file_format_exception for an
    // annotation naming no field.
    void dictionary_fields(bool dictionary, std::map<const Symbol*, std::string>& out) const;
    // Per reference field: the annotation's alias, empty without one.
    void field_aliases(std::vector<std::u16string>& out) const;
    // Per reference field: 1 for role code 2, 2 for role code 1, else 0.
    void field_roles(std::vector<std::uint8_t>& out) const;
};

} // namespace Vexa_runtimecore::Geocoding
