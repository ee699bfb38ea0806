/*
 * Turns a configuration description into the binary form of a locator configuration: a header, a
 * table of section ids and offsets, then the section bodies. write encodes the parts that are
 * present, one byte vector per section, and assemble lays them out. The encoders append to a
 * Configuration_bytes, where integers are little-endian and lists and texts start with a 16-bit
 * count. Nothing in the bytes names a field, so the order of the calls is the format, and optional
 * fields are announced by flag bits or a presence byte ahead of them.
 */
#include "support/Locator_configuration_writer.h"

#include "support/Locator_data_writer.h"

#include "common/text/utf_text.h"

#include <cstring>

using namespace Configuration_description;

namespace {

// The ids stored in the section table. write adds its sections in ascending id order.
enum Section_id : std::uint8_t {
    properties_section = 1,
    input_fields_section = 2,
    mapping_section_id = 3,
    synonyms_section = 4,
    grammar_section_id = 5,
    formatters_section = 6,
    tables_section = 7,
};

// Gives a mask to be or-ed into a flag field: bit(true, 5) is 32, bit(false, 5) is 0.
std::uint16_t bit(bool set, int n)
{
    return set ? static_cast<std::uint16_t>(1u << n) : 0;
}

// Table characters are wide texts, stored as UTF-8.
std::string utf8(const std::u16string& text)
{
    std::string out;
    Vexa_runtimecore::Common::wide_to_utf8(text, out);
    return out;
}

// Writes one counted list of groups. A table has three in a row, so an empty list must still write
// its zero count to keep the next one in place.
void put_groups(
    Configuration_bytes& out, const std::vector<Vexa_runtimecore::Geocoding::Character_table::Group>& groups)
{
    out.u16(static_cast<std::uint32_t>(groups.size()));
    for (const auto& group : groups) {
        // Weight and threshold take 32 bits each, so what is read back has float precision.
        out.text(utf8(group.characters)).f32(static_cast<float>(group.weight)).f32(static_cast<float>(group.threshold));
        out.u8(group.exact ? 1 : 0);
    }
}

std::vector<std::uint8_t> tables_section_bytes(const std::vector<Vexa_runtimecore::Geocoding::Character_table>& tables)
{
    Configuration_bytes out;
    out.u16(static_cast<std::uint32_t>(tables.size()));
    for (const auto& table : tables) {
        out.text(table.name);
        put_groups(out, table.list_a);
        put_groups(out, table.list_b);
        put_groups(out, table.list_c);
        out.u16(static_cast<std::uint32_t>(table.allowances.size()));
        // Two nested counts: the number of allowances, then for each one its number of error
        // limits, the limits themselves and one threshold.
        for (const auto& allowance : table.allowances) {
            out.u16(static_cast<std::uint32_t>(allowance.errors.size()));
            for (std::uint32_t errors : allowance.errors)
                out.u16(errors);
            out.f32(static_cast<float>(allowance.threshold));
        }
        out.u16(static_cast<std::uint32_t>(table.rules.size()));
        for (const auto& rule : table.rules) {
            // The kind is reduced to one byte: 2 becomes 1 and any other kind becomes 0.
            out.text(utf8(rule.from)).text(utf8(rule.to)).u8(rule.kind == 2 ? 1 : 0);
            out.f32(static_cast<float>(rule.weight)).f32(static_cast<float>(rule.threshold));
            // The constant zero byte holds a place in the layout; without it the bidirectional
            // flag and everything after it would move up by one.
            out.u8(0).u8(rule.bidirectional ? 1 : 0);
        }
    }
    return out.data();
}

std::vector<std::uint8_t> input_fields_section_bytes(const std::vector<Input_field>& fields)
{
    Configuration_bytes out;
    out.u16(static_cast<std::uint32_t>(fields.size()));
    for (const Input_field& field : fields) {
        // The zero between name and label is a fixed 16-bit slot, the same two bytes an empty text
        // would give.
        out.u8(field.kind).text(field.name).u16(0).text(field.label).u16(field.root).u8(field.required ? 1 : 0);
        out.u16(static_cast<std::uint32_t>(field.alternative_names.size()));
        for (const std::string& name : field.alternative_names)
            out.text(name);
    }
    return out.data();
}

// Shared by the mapping section and its reverse definitions, so a change of layout here changes
// both.
void put_output_fields(Configuration_bytes& out, const std::vector<Output_field>& fields)
{
    out.u16(static_cast<std::uint32_t>(fields.size()));
    for (const Output_field& field : fields) {
        out.u8(field.type_code).u8(field.source).text(field.name).text(field.alias).text(field.switch_property);
        out.u16(field.number_a).u16(field.length).u8(field.match_output ? 1 : 0).u8(field.candidate_output ? 1 : 0);
        // The source byte written above decides which field follows: 1 a component name, 2 a data
        // index, anything else a formatter number. Exactly one of them is written.
        if (field.source == 1)
            out.text(field.component);
        else if (field.source == 2)
            out.u16(field.data_index);
        else
            out.u16(field.formatter);
        // Only type code 7 carries this tail, a spatial reference and two zero bytes; other fields
        // end after their source.
        if (field.type_code == 7)
            out.text(field.spatial_reference).u8(0).u8(0);
    }
}

std::vector<std::uint8_t> formatters_section_bytes(const std::vector<Formatter>& formatters)
{
    Configuration_bytes out;
    out.u16(static_cast<std::uint32_t>(formatters.size()));
    for (const Formatter& formatter : formatters) {
        out.u16(static_cast<std::uint32_t>(formatter.size()));
        for (const Formatter_item& item : formatter) {
            // The sub-candidate numbers have their own count and precede the value, whose length
            // depends on its kind.
            out.text(item.separator).text(item.null_text).u16(static_cast<std::uint32_t>(item.sub_candidates.size()));
            for (std::uint16_t number : item.sub_candidates)
                out.u16(number);
            Locator_configuration_writer::put_value(out, item.value);
        }
    }
    return out.data();
}

void put_action(Configuration_bytes& out, const Action& action)
{
    // The payloads do not follow the bit order here: the name (bit 1) is written before the
    // formatter (bit 0).
    out.u8(bit(action.formatter.has_value(), 0) | bit(action.name.has_value(), 1));
    if (action.name)
        out.text(*action.name);
    if (action.formatter)
        out.u16(*action.formatter);
    Locator_configuration_writer::put_value(out, action.value);
}

void put_element(Configuration_bytes& out, const Element& element)
{
    // left and right take two bits each, at bits 1 to 2 and 3 to 4, and the mask keeps larger
    // numbers out of the neighbouring flags. A symbol with left 1 and right 2 gives 1 + 2 + 16 =
    // 19. The input field flag (bit 8) has no payload; the optional fields follow in the order of
    // their bits.
    out.u16(bit(element.symbol.has_value(), 0) | (element.left & 3) << 1 | (element.right & 3) << 3
        | bit(element.separators.has_value(), 5) | bit(element.search_name.has_value(), 6)
        | bit(element.weight.has_value(), 7) | bit(element.input_field, 8) | bit(element.linked.has_value(), 9)
        | bit(element.literal.has_value(), 10));
    if (element.symbol)
        out.u16(*element.symbol);
    if (element.separators)
        out.text(*element.separators);
    if (element.search_name)
        out.text(*element.search_name);
    if (element.weight)
        out.f32(*element.weight);
    if (element.linked)
        out.u16(*element.linked);
    if (element.literal)
        out.text(*element.literal);
}

void put_alternative(Configuration_bytes& out, const Alternative& alternative)
{
    // The low eight bits are laid out as for an element, with the reference in place of the
    // symbol. From bit 8 on the meanings differ, so the two flag words cannot share code as they
    // stand. Bits 9 and 11 are plain flags without a payload.
    out.u16(bit(alternative.reference.has_value(), 0) | (alternative.left & 3) << 1 | (alternative.right & 3) << 3
        | bit(alternative.separators.has_value(), 5) | bit(alternative.search_name.has_value(), 6)
        | bit(alternative.weight.has_value(), 7) | bit(alternative.name.has_value(), 8)
        | bit(alternative.threshold_minus_one, 9) | bit(alternative.threshold.has_value(), 10)
        | bit(alternative.needs_extent, 11) | bit(alternative.action.has_value(), 12));
    if (alternative.reference)
        out.u16(*alternative.reference);
    if (alternative.separators)
        out.text(*alternative.separators);
    if (alternative.search_name)
        out.text(*alternative.search_name);
    if (alternative.weight)
        out.f32(*alternative.weight);
    if (alternative.name)
        out.text(*alternative.name);
    if (alternative.threshold)
        out.f32(*alternative.threshold);
    if (alternative.action)
        put_action(out, *alternative.action);
    // A non-zero reference stands instead of the elements, so not even their count is written. An
    // absent reference and a reference of 0 both go on to the element list.
    if (alternative.reference.value_or(0) != 0)
        return;
    out.u16(static_cast<std::uint32_t>(alternative.elements.size()));
    for (const Element& element : alternative.elements)
        put_element(out, element);
}

} // namespace

Element Configuration_description::symbol_element(std::uint16_t number, std::optional<float> weight)
{
    Element element;
    element.symbol = number;
    element.weight = weight;
    return element;
}

Element Configuration_description::literal_element(std::string text)
{
    Element element;
    element.literal = std::move(text);
    return element;
}

// The entry number is kept in symbol and so is written under bit 0 like a symbol number; only the
// input field flag, bit 8, tells the two apart.
Element Configuration_description::input_element(std::uint16_t entry)
{
    Element element;
    element.symbol = entry;
    element.input_field = true;
    return element;
}

// The reference stays unset here, which makes put_alternative write the elements.
Alternative Configuration_description::sequence(std::vector<Element> elements)
{
    Alternative alternative;
    alternative.elements = std::move(elements);
    return alternative;
}

Configuration_description::Symbol Configuration_description::named_symbol(
    std::string name, std::vector<Alternative> alternatives)
{
    Configuration_description::Symbol symbol;
    symbol.name = std::move(name);
    symbol.alternatives = std::move(alternatives);
    return symbol;
}

// This and the following factories set the kind that put_value switches on, together with the
// fields that its case writes. A new kind needs both a factory and a case.
Value Value::constant(std::uint8_t type_code, std::string text)
{
    Value value;
    value.kind = 0;
    value.type_code = type_code;
    value.text = std::move(text);
    return value;
}

Value Value::column_value(std::uint16_t k)
{
    Value value;
    value.kind = 1;
    value.column = k;
    return value;
}

Value Value::method_value(Method method)
{
    Value value;
    value.kind = 2;
    // The method is held through a shared pointer, so copies of the value share one Method;
    // changing it through one copy shows in the others.
    value.method = std::make_shared<Method>(std::move(method));
    return value;
}

Value Value::input()
{
    return Value();
}

Value Value::component(std::string name, std::uint8_t type_code, std::string text)
{
    Value value;
    value.kind = 4;
    value.name = std::move(name);
    value.type_code = type_code;
    value.text = std::move(text);
    return value;
}

Value Value::search(std::string name, std::uint8_t mode)
{
    Value value;
    value.kind = 5;
    value.name = std::move(name);
    value.mode = mode;
    return value;
}

// Keeps the low eight bits only. Like the other appenders it returns the object, so that calls can
// be chained in the order of the layout.
Configuration_bytes& Configuration_bytes::u8(std::uint32_t value)
{
    data_.push_back(static_cast<std::uint8_t>(value));
    return *this;
}

Configuration_bytes& Configuration_bytes::u16(std::uint32_t value)
{
    // Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are dropped, so counts and
    // lengths passed here have to stay below 65536.
    return u8(value & 0xFF).u8(value >> 8 & 0xFF);
}

Configuration_bytes& Configuration_bytes::u32(std::uint32_t value)
{
    return u16(value & 0xFFFF).u16(value >> 16);
}

Configuration_bytes& Configuration_bytes::u64(std::uint64_t value)
{
    return u32(static_cast<std::uint32_t>(value)).u32(static_cast<std::uint32_t>(value >> 32));
}

Configuration_bytes& Configuration_bytes::f32(float value)
{
    // Copies the bit pattern instead of converting the number: 1.0 is 0x3F800000 and is stored as
    // 00 00 80 3F.
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return u32(bits);
}

Configuration_bytes& Configuration_bytes::text(const std::string& text)
{
    // The length counts bytes, not characters, and no terminator follows. A two-byte UTF-8
    // character therefore counts as 2.
    u16(static_cast<std::uint32_t>(text.size()));
    data_.insert(data_.end(), text.begin(), text.end());
    return *this;
}

// Appends without a length in front, unlike text; assemble relies on this, as its offsets count
// the body bytes alone.
Configuration_bytes& Configuration_bytes::bytes(const std::vector<std::uint8_t>& more)
{
    data_.insert(data_.end(), more.begin(), more.end());
    return *this;
}

std::vector<std::uint8_t> Locator_configuration_writer::assemble(
    const std::vector<Section>& sections, std::uint32_t version)
{
    Configuration_bytes out;
    out.u32(0x53424C4F).u32(version).u16(static_cast<std::uint32_t>(sections.size()));
    // The bodies start after 10 header bytes (4 + 4 + 2) and 9 bytes per table entry (1 for the
    // id, 8 for the offset). Two sections of 20 and 5 bytes get the offsets 28 and 48.
    std::uint64_t offset = 10 + 9 * sections.size();
    for (const auto& [id, bytes] : sections) {
        out.u8(id).u64(offset);
        offset += bytes.size();
    }
    // The bodies must follow in table order and without gaps, because the offsets were summed that
    // way. The table stores no sizes.
    for (const auto& section : sections)
        out.bytes(section.second);
    return out.data();
}

// Serves the properties section, method parameters and reverse definitions. A name without values
// is still written, with a count of 0.
void Locator_configuration_writer::put_properties(Configuration_bytes& out, const Properties& properties)
{
    out.u16(static_cast<std::uint32_t>(properties.size()));
    for (const auto& [name, values] : properties) {
        out.text(name).u16(static_cast<std::uint32_t>(values.size()));
        for (const std::string& value : values)
            out.text(value);
    }
}

void Locator_configuration_writer::put_value(Configuration_bytes& out, const Value& value)
{
    // The kind byte comes first because it alone tells which fields follow. Kinds without a case
    // below consist of this byte only.
    out.u8(value.kind);
    switch (value.kind) {
    case 0:
        out.u8(value.type_code).text(value.text);
        break;
    case 1:
        out.u16(value.column);
        break;
    case 2:
        // Recursion starts here: a method's arguments are values, which may hold methods again. It
        // ends at values of other kinds, at methods without arguments or at a null method.
        put_method(out, value.method.get());
        break;
    case 4:
        out.text(value.name).u8(value.type_code).text(value.text);
        break;
    case 5:
        out.text(value.name).u8(value.mode);
        break;
    default:
        break;
    }
}

void Locator_configuration_writer::put_method(Configuration_bytes& out, const Method* method)
{
    // An absent method is the single byte 0, so callers pass null for an empty optional instead of
    // skipping the call.
    if (method == nullptr) {
        out.u8(0);
        return;
    }
    out.u8(1).text(method->name);
    put_properties(out, method->parameters);
    out.u16(static_cast<std::uint32_t>(method->arguments.size()));
    for (const Value& argument : method->arguments)
        put_value(out, argument);
}

std::vector<std::uint8_t> Locator_configuration_writer::grammar_section(const Grammar& grammar)
{
    Configuration_bytes out;
    out.u16(grammar.root).u16(static_cast<std::uint32_t>(grammar.symbols.size()));
    for (const Configuration_description::Symbol& symbol : grammar.symbols) {
        // A table on a symbol that is not terminal is ignored unless table_flag_alone is set. In
        // that case bit 2 is set but no table number follows, since the number is written for
        // terminals only. A terminal with a table has flags 2 + 4 = 6 and the number after its
        // name.
        const bool table = symbol.table.has_value() && (symbol.terminal || symbol.table_flag_alone);
        out.u8(bit(symbol.tag, 0) | bit(symbol.terminal, 1) | bit(table, 2) | bit(symbol.linked.has_value(), 3)
            | bit(symbol.synonyms.has_value(), 4));
        out.text(symbol.name);
        if (table && symbol.terminal)
            out.u16(*symbol.table);
        if (symbol.linked)
            out.u16(*symbol.linked);
        if (symbol.synonyms)
            out.u16(*symbol.synonyms);
        out.u16(static_cast<std::uint32_t>(symbol.alternatives.size()));
        for (const Alternative& alternative : symbol.alternatives)
            put_alternative(out, alternative);
    }
    return out.data();
}

std::vector<std::uint8_t> Locator_configuration_writer::synonym_section(
    const std::vector<Configuration_description::Synonym_dictionary>& dictionaries)
{
    Configuration_bytes out;
    out.u16(static_cast<std::uint32_t>(dictionaries.size()));
    for (const auto& dictionary : dictionaries) {
        // Word mode is a flag without a payload; the table number follows only when bit 1 is set.
        out.u8(bit(dictionary.word_mode, 0) | bit(dictionary.table.has_value(), 1));
        if (dictionary.table)
            out.u16(*dictionary.table);
        out.u16(static_cast<std::uint32_t>(dictionary.groups.size()));
        for (const auto& group : dictionary.groups) {
            out.u16(static_cast<std::uint32_t>(group.size()));
            for (const Synonym_member& member : group) {
                // The two bits are independent: a member with both has the byte 3, then the symbol
                // number, then the text.
                out.u8(bit(member.symbol.has_value(), 0) | bit(member.text.has_value(), 1));
                if (member.symbol)
                    out.u16(*member.symbol);
                if (member.text)
                    out.text(*member.text);
            }
        }
    }
    return out.data();
}

std::vector<std::uint8_t> Locator_configuration_writer::mapping_section(const Mapping& mapping)
{
    Configuration_bytes out;
    out.u8(mapping.geometry_code);
    out.u16(static_cast<std::uint32_t>(mapping.reference_fields.size()));
    for (const Reference_field& field : mapping.reference_fields) {
        out.text(field.name).u8(field.flag ? 1 : 0).u16(field.symbol);
        // The address of the optional's content is passed, so the method is not copied, and an
        // empty optional becomes null.
        put_method(out, field.method ? &*field.method : nullptr);
    }
    out.u16(static_cast<std::uint32_t>(mapping.virtual_fields.size()));
    for (const auto& [index, method] : mapping.virtual_fields) {
        out.u16(index);
        // A virtual field always has a method, yet put_method still puts the presence byte 1
        // before it.
        put_method(out, &method);
    }
    put_output_fields(out, mapping.output_fields);
    put_method(out, mapping.geometry_method ? &*mapping.geometry_method : nullptr);
    out.u16(static_cast<std::uint32_t>(mapping.annotations.size()));
    for (const Annotation& annotation : mapping.annotations) {
        out.u16(annotation.field).u8(annotation.flag_a).u8(annotation.dictionary ? 1 : 0);
        out.text(annotation.label).text(annotation.alias).u8(annotation.role);
    }
    // Two lists of the same shape, groups_a first. Both counts are written even when the lists are
    // empty.
    for (const auto* groups : { &mapping.groups_a, &mapping.groups_b }) {
        out.u16(static_cast<std::uint32_t>(groups->size()));
        for (const auto& group : *groups) {
            out.u16(static_cast<std::uint32_t>(group.size()));
            for (std::uint16_t index : group)
                out.u16(index);
        }
    }
    // The presence byte is written in either case; the table's fields and its counted value and
    // key pairs follow only after a 1.
    out.u8(mapping.value_table ? 1 : 0);
    if (mapping.value_table) {
        const Value_table& table = *mapping.value_table;
        out.u16(table.field).u8(table.option_a).u8(table.option_b);
        out.u16(static_cast<std::uint32_t>(table.value_key_pairs.size()));
        for (const auto& [value, key] : table.value_key_pairs)
            out.text(value).text(key);
    }
    out.u16(static_cast<std::uint32_t>(mapping.reverse_definitions.size()));
    for (const Reverse_definition& definition : mapping.reverse_definitions) {
        out.text(definition.name).u8(definition.searches_data ? 1 : 0);
        put_output_fields(out, definition.output_fields);
        // Starts like put_method, with presence byte, name and parameters, but stops before the
        // argument count, so put_method cannot be used in its place.
        out.u8(definition.method ? 1 : 0);
        if (definition.method) {
            out.text(definition.method->name);
            put_properties(out, definition.method->parameters);
        }
    }
    return out.data();
}

std::vector<std::uint8_t> Locator_configuration_writer::write(const Configuration& configuration)
{
    std::vector<Section> sections;
    // A part that is not set gets no table entry at all, while one that is set but empty still
    // gets a section: empty properties give a body of two zero bytes.
    if (configuration.properties) {
        Configuration_bytes out;
        put_properties(out, *configuration.properties);
        sections.emplace_back(properties_section, out.data());
    }
    if (configuration.input_fields)
        sections.emplace_back(input_fields_section, input_fields_section_bytes(*configuration.input_fields));
    if (configuration.mapping)
        sections.emplace_back(mapping_section_id, mapping_section(*configuration.mapping));
    if (configuration.synonyms)
        sections.emplace_back(synonyms_section, synonym_section(*configuration.synonyms));
    if (configuration.grammar)
        sections.emplace_back(grammar_section_id, grammar_section(*configuration.grammar));
    if (configuration.formatters)
        sections.emplace_back(formatters_section, formatters_section_bytes(*configuration.formatters));
    if (configuration.character_tables)
        sections.emplace_back(tables_section, tables_section_bytes(*configuration.character_tables));
    return assemble(sections);
}

std::string Locator_configuration_writer::write_file(
    const std::string& file_name, const std::vector<std::uint8_t>& bytes)
{
    // The range constructor keeps zero bytes, which a conversion from a C string would stop at.
    return write_temporary_file(file_name, std::string(bytes.begin(), bytes.end()));
}
