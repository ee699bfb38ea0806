#pragma once

#include "geocoding/search/Character_table.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Builds locator configuration files (".locb") from plain descriptions of
// their sections, in the encoding the configuration loader reads. Numbers
// that refer to symbols, tables, formatters and dictionaries are 1-based as
// in the file. Test-side only.
namespace Configuration_description {

// Property values: one value is written as a wide text, none or several as
// narrow texts.
using Properties = std::vector<std::pair<std::string, std::vector<std::string>>>;

struct Method;

struct Value
{
    std::uint8_t kind = 3;
    std::uint8_t type_code = 0;
    std::string text;
    std::uint16_t column = 0;
    std::string name;
    std::uint8_t mode = 0;
    std::shared_ptr<Method> method;

    static Value constant(std::uint8_t type_code, std::string text);
    static Value column_value(std::uint16_t k);
    static Value method_value(Method method);
    static Value input();
    static Value component(std::string name, std::uint8_t type_code, std::string text);
    static Value search(std::string name, std::uint8_t mode);
};

struct Method
{
    std::string name;
    Properties parameters;
    std::vector<Value> arguments;
};

struct Input_field
{
    std::uint8_t kind = 1; // 0: the single-line field
    std::string name;
    std::string label;
    std::uint16_t root = 0;
    bool required = false;
    std::vector<std::string> alternative_names;
};

struct Element
{
    std::optional<std::uint16_t> symbol;
    std::optional<std::string> separators;
    std::optional<std::string> search_name;
    std::optional<float> weight;
    std::optional<std::uint16_t> linked;
    std::optional<std::string> literal;
    bool input_field = false;
    std::uint8_t left = 0; // stored mode codes
    std::uint8_t right = 0;
};

struct Action
{
    std::optional<std::string> name;
    std::optional<std::uint16_t> formatter;
    Value value;
};

struct Alternative
{
    std::optional<std::uint16_t> reference;
    std::optional<std::string> separators;
    std::optional<std::string> search_name;
    std::optional<float> weight;
    std::optional<std::string> name;
    std::optional<float> threshold;
    bool threshold_minus_one = false;
    bool needs_extent = false;
    std::optional<Action> action;
    std::uint8_t left = 0;
    std::uint8_t right = 0;
    std::vector<Element> elements;
};

struct Symbol
{
    std::string name;
    bool tag = false;
    bool terminal = false;
    // Written when set; a table number is written only with `terminal`
    // unless `table_flag_alone` asks for the bit alone.
    std::optional<std::uint16_t> table;
    bool table_flag_alone = false;
    std::optional<std::uint16_t> linked;
    std::optional<std::uint16_t> synonyms;
    std::vector<Alternative> alternatives;
};

struct Grammar
{
    std::uint16_t root = 0;
    std::vector<Symbol> symbols;
};

struct Synonym_member
{
    std::optional<std::uint16_t> symbol;
    std::optional<std::string> text;
};

struct Synonym_dictionary
{
    bool word_mode = false;
    std::optional<std::uint16_t> table;
    std::vector<std::vector<Synonym_member>> groups;
};

struct Formatter_item
{
    std::string separator;
    std::string null_text;
    std::vector<std::uint16_t> sub_candidates;
    Value value;
};
using Formatter = std::vector<Formatter_item>;

struct Output_field
{
    std::uint8_t type_code = 0;
    std::uint8_t source = 1; // 1 component, 2 data column, other: formatter
    std::string name;
    std::string alias;
    std::string switch_property;
    std::uint16_t number_a = 0;
    std::uint16_t length = 0;
    bool match_output = true;
    bool candidate_output = true;
    std::string component;
    std::uint16_t data_index = 0;
    std::uint16_t formatter = 0;
    std::string spatial_reference; // type code 7 only
};

struct Reference_field
{
    std::string name;
    bool flag = false;
    std::uint16_t symbol = 0;
    std::optional<Method> method;
};

struct Annotation
{
    std::uint16_t field = 0;
    std::uint8_t flag_a = 0;
    bool dictionary = false;
    std::string label;
    std::string alias;
    std::uint8_t role = 0;
};

struct Value_table
{
    std::uint16_t field = 0;
    std::uint8_t option_a = 1;
    std::uint8_t option_b = 0;
    std::vector<std::pair<std::string, std::string>> value_key_pairs;
};

struct Reverse_definition
{
    std::string name;
    bool searches_data = true;
    std::vector<Output_field> output_fields;
    std::optional<Method> method; // its arguments are not written
};

struct Mapping
{
    std::uint8_t geometry_code = 1;
    std::vector<Reference_field> reference_fields;
    std::vector<std::pair<std::uint16_t, Method>> virtual_fields;
    std::vector<Output_field> output_fields;
    std::optional<Method> geometry_method;
    std::vector<Annotation> annotations;
    std::vector<std::vector<std::uint16_t>> groups_a;
    std::vector<std::vector<std::uint16_t>> groups_b;
    std::optional<Value_table> value_table;
    std::vector<Reverse_definition> reverse_definitions;
};

struct Configuration
{
    std::optional<Properties> properties;
    std::optional<std::vector<Input_field>> input_fields;
    std::optional<Mapping> mapping;
    std::optional<std::vector<Synonym_dictionary>> synonyms;
    std::optional<Grammar> grammar;
    std::optional<std::vector<Formatter>> formatters;
    std::optional<std::vector<Vexa_runtimecore::Geocoding::Character_table>> character_tables;
};

// Shorthands for grammar descriptions.
Element symbol_element(std::uint16_t number, std::optional<float> weight = std::nullopt);
Element literal_element(std::string text);
// The input-field entry by its 1-based number.
Element input_element(std::uint16_t entry);
Alternative sequence(std::vector<Element> elements);
Symbol named_symbol(std::string name, std::vector<Alternative> alternatives = {});

} // namespace Configuration_description

// Little-endian values as the configuration stores them.
class Configuration_bytes
{
public:
    Configuration_bytes& u8(std::uint32_t value);
    Configuration_bytes& u16(std::uint32_t value);
    Configuration_bytes& u32(std::uint32_t value);
    Configuration_bytes& u64(std::uint64_t value);
    Configuration_bytes& f32(float value);
    // A uint16 byte count and the bytes (UTF-8 for wide texts).
    Configuration_bytes& text(const std::string& text);
    Configuration_bytes& bytes(const std::vector<std::uint8_t>& more);

    const std::vector<std::uint8_t>& data() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

class Locator_configuration_writer
{
public:
    using Section = std::pair<std::uint8_t, std::vector<std::uint8_t>>;

    // The header, one directory entry per section in the given order (ids
    // may repeat) and the sections after it.
    static std::vector<std::uint8_t> assemble(const std::vector<Section>& sections, std::uint32_t version = 1);
    static std::vector<std::uint8_t> write(const Configuration_description::Configuration& configuration);
    // Writes the bytes into the test's temporary folder; returns the path.
    static std::string write_file(const std::string& file_name, const std::vector<std::uint8_t>& bytes);

    static void put_properties(Configuration_bytes& out, const Configuration_description::Properties& properties);
    static void put_value(Configuration_bytes& out, const Configuration_description::Value& value);
    // A method invocation; none writes the single absent byte.
    static void put_method(Configuration_bytes& out, const Configuration_description::Method* method);
    static std::vector<std::uint8_t> grammar_section(const Configuration_description::Grammar& grammar);
    static std::vector<std::uint8_t> synonym_section(
        const std::vector<Configuration_description::Synonym_dictionary>& dictionaries);
    static std::vector<std::uint8_t> mapping_section(const Configuration_description::Mapping& mapping);
};

// A street type as the street locators read it: its name, and its
// spellings in capitals, the full one first.
struct Street_type
{
    std::string name;
    std::vector<std::string> spellings;
};

// The street types the street locators know with their usual
// abbreviations: each one a tag of the grammar's type.
const std::vector<Street_type>& known_street_types();

// The street locator's configuration: "HouseNumber StreetName [StreetType]
// [, City] [PostalCode]" with directional prefixes and the street type as
// terminal symbols, the synonym groups AVENUE/AVE/AV, STREET/ST/STR and
// BOULEVARD/BLVD/BD (and `extra_groups` generated ones), the "default" and
// "scoring" tables, the street data generator's reference fields, the
// scoring and placing methods and the "Address" and "Intersection" reverse
// definitions. The type reads every known street type and every type of
// `written_types` (the types the data holds), which a type the grammar
// lacked would leave unread: an address naming it would never find its
// street by it, nor a reverse answer naming it come back.
Configuration_description::Configuration street_locator_configuration(
    std::size_t extra_groups = 0, const std::vector<std::u16string>& written_types = {});

// Metres from the centre line at which the street locators place a house,
// left or right of the street's direction by its record's side.
inline constexpr double street_house_side_offset = 5.0;
