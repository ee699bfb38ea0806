#include "geocoding/configuration/basic_sections.h"

#include "geocoding/configuration/Configuration_loading.h"
#include "geocoding/search/Character_table.h"

#include "common/text/utf_text.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

// The least bytes of each record, so that a count is checked against the
// bytes left before anything is sized by it.
constexpr std::size_t property_bytes = 4;
constexpr std::size_t text_bytes = 2;
constexpr std::size_t group_bytes = 11;
constexpr std::size_t allowance_bytes = 6;
constexpr std::size_t rule_bytes = 15;
constexpr std::size_t table_bytes = 12;
constexpr std::size_t input_field_bytes = 12;

enum : std::uint8_t { locator_properties = 1, input_fields = 2, character_tables = 7 };

std::vector<Character_table::Group> read_groups(Section_reader& reader)
{
    std::vector<Character_table::Group> groups(reader.count(group_bytes));
    for (Character_table::Group& group : groups) {
        group.characters = reader.wide_text();
        group.weight = reader.f32();
        group.threshold = reader.f32();
        group.exact = reader.u8() != 0;
    }
    return groups;
}

std::vector<Character_table::Allowance> read_allowances(Section_reader& reader)
{
    std::vector<Character_table::Allowance> allowances(reader.count(allowance_bytes));
    for (Character_table::Allowance& allowance : allowances) {
        allowance.errors.resize(reader.count(2));
        for (std::uint32_t& errors : allowance.errors)
            errors = reader.u16();
        allowance.threshold = reader.f32();
    }
    return allowances;
}

std::vector<Character_table::Rule> read_rules(Section_reader& reader)
{
    std::vector<Character_table::Rule> rules(reader.count(rule_bytes));
    for (Character_table::Rule& rule : rules) {
        rule.from = reader.wide_text();
        rule.to = reader.wide_text();
        rule.kind = reader.u8() == 1 ? 2 : 1;
        rule.weight = reader.f32();
        rule.threshold = reader.f32();
        reader.u8(); // kept by the format, read by nobody
        rule.bidirectional = reader.u8() != 0;
    }
    return rules;
}

struct Input_field_entry
{
    std::uint8_t kind;
    Input_field_definition definition;
    std::uint16_t root_number;
};

Input_field_entry read_input_field(Section_reader& reader)
{
    Input_field_entry entry;
    entry.kind = reader.u8();
    entry.definition.name = reader.narrow_text();
    reader.u16(); // not used
    entry.definition.label = reader.narrow_text();
    entry.root_number = reader.u16();
    entry.definition.required = reader.u8() != 0;
    entry.definition.alternative_names.resize(reader.count(text_bytes));
    for (std::string& name : entry.definition.alternative_names)
        name = reader.narrow_text();
    return entry;
}

} // namespace

void read_property_list(Section_reader& reader, Property_set& properties)
{
    for (std::uint16_t n = reader.count(property_bytes); n > 0; --n) {
        const std::string name = reader.narrow_text();
        const std::uint16_t k = reader.count(text_bytes);
        if (k == 1) {
            properties.set_property(name, Variant(reader.wide_text()));
            continue;
        }
        std::vector<Variant> values;
        values.reserve(k);
        for (std::uint16_t i = 0; i < k; ++i)
            values.emplace_back(Common::utf8_to_wide(reader.narrow_text()));
        properties.set_property(name, Variant::make_array(std::move(values)));
    }
}

void read_character_tables(Configuration_loading& loading)
{
    loading.contents.character_tables.clear();
    auto reader = loading.section(character_tables);
    if (!reader)
        return;
    for (std::uint16_t n = reader->count(table_bytes); n > 0; --n) {
        auto table = std::make_shared<Character_table>();
        table->name = reader->narrow_text();
        table->list_a = read_groups(*reader);
        table->list_b = read_groups(*reader);
        table->list_c = read_groups(*reader);
        table->allowances = read_allowances(*reader);
        table->rules = read_rules(*reader);
        loading.contents.character_tables.push_back(std::move(table));
    }
}

void read_locator_properties(Configuration_loading& loading)
{
    loading.contents.properties = std::make_shared<Property_set_impl>();
    if (auto reader = loading.section(locator_properties))
        read_property_list(*reader, *loading.contents.properties);
}

void read_input_fields(Configuration_loading& loading)
{
    auto reader = loading.section(input_fields);
    if (!reader)
        return;
    // The multi-field inputs first, then the single-line field, whose last
    // entry wins; entry numbers count both kinds.
    std::vector<Input_field_entry> entries(reader->count(input_field_bytes));
    for (Input_field_entry& entry : entries)
        entry = read_input_field(*reader);
    Configuration_contents& contents = loading.contents;
    for (std::uint32_t number = 0; number < entries.size(); ++number) {
        if (entries[number].kind == 0)
            continue;
        loading.input_field_index_by_entry[number] = static_cast<std::uint32_t>(contents.input_fields.size());
        contents.input_fields.push_back(entries[number].definition);
    }
    for (const Input_field_entry& entry : entries) {
        if (entry.kind != 0)
            continue;
        contents.single_line_field = entry.definition;
        contents.has_single_line_field = true;
        loading.single_line_root_number = entry.root_number;
    }
}

} // namespace Vexa_runtimecore::Geocoding
