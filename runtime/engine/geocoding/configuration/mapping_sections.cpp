/*
 * Reads section 3 into the mapping schema and section 6 into the candidate formatters.
 * Mapping_reader takes the entries in stored order, and the reference fields come before whatever
 * names a field by index, because field_index checks against the list already read. Two kinds of
 * reference stay open for later: a field's symbol goes into the deferred bindings, and an output
 * field keeps its formatter's number. read_candidate_formatters turns those numbers into pointers,
 * so it must run after read_mapping_schema.
 */
#include "geocoding/configuration/mapping_sections.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_component.h"
#include "geocoding/common/Virtual_value_db.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/configuration/Configuration_loading.h"
#include "geocoding/configuration/basic_sections.h"
#include "geocoding/configuration/value_expressions.h"

#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

enum : std::uint8_t { mapping_section_id = 3, formatter_section_id = 6 };

// The least bytes one entry of each list can take, passed to count() along with the read of the
// entry count. An output field, for example, has type and source (2), three texts of at least 2
// each (6), two numbers (4), two flags (2) and the source's own text or number (2), which makes
// 16. A change to an entry's layout has to change its size here too.
constexpr std::size_t reference_field_bytes = 6;
constexpr std::size_t virtual_field_bytes = 3;
constexpr std::size_t output_field_bytes = 16;
constexpr std::size_t annotation_bytes = 9;
constexpr std::size_t list_bytes = 2;
constexpr std::size_t index_bytes = 2;
constexpr std::size_t replacement_bytes = 4;
constexpr std::size_t reverse_definition_bytes = 6;
constexpr std::size_t item_bytes = 7;

// Maps the stored type code to the schema's own numbering: codes 1, 2 and 8 all become 2, while 3
// and 4 swap to 4 and 3. A code past the table gives 0 instead of failing the load. Result 7 makes
// read_output_field expect extra data.
std::uint8_t output_type(std::uint8_t code)
{
    static constexpr std::uint8_t types[] = { 1, 2, 2, 4, 3, 5, 6, 7, 2 };
    return code < sizeof types ? types[code] : 0;
}

class Mapping_reader
{
public:
    Mapping_reader(Configuration_loading& loading, Section_reader& reader)
        : loading_(loading)
        , schema_(loading.contents.mapping_schema)
        , reader_(reader)
    { }

    void read()
    {
        read_geometry_type();
        read_reference_fields();
        // The index is read and checked even when no method follows. Methods are keyed by field
        // name, so a later entry for the same name replaces the earlier one.
        for (std::uint16_t n = reader_.count(virtual_field_bytes); n > 0; --n) {
            const std::size_t field = field_index(reader_.u16());
            // A field whose method is absent stays a stored field.
            if (auto method = read_method_invocation(reader_, loading_))
                schema_.virtual_field_methods[schema_.reference_fields[field].name] = std::move(method);
        }
        read_output_fields(schema_.output_fields);
        schema_.geometry_method = read_method_invocation(reader_, loading_);
        read_annotations();
        schema_.field_groups_a = read_field_groups();
        schema_.field_groups_b = read_field_groups();
        read_value_table();
        read_reverse_definitions();
    }

private:
    // Indices in this section count from 0: with 5 reference fields, 0 to 4 pass and 5 is
    // malformed. With no reference fields each index is refused.
    std::size_t field_index(std::uint32_t index) const
    {
        if (index >= schema_.reference_fields.size())
            throw_malformed();
        return index;
    }

    void read_geometry_type()
    {
        static constexpr std::int32_t types[]
            = { Mapping_schema::point, Mapping_schema::polyline, Mapping_schema::polygon };
        const std::uint8_t code = reader_.u8();
        // Checked before the subtraction, since code 0 would index in front of the table; code 1
        // gives point and code 3 polygon.
        if (code < 1 || code > 3)
            throw_malformed();
        schema_.geometry_type = types[code - 1];
    }

    void read_reference_fields()
    {
        auto& fields = schema_.reference_fields;
        fields.resize(reader_.count(reference_field_bytes));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i].name = reader_.narrow_text();
            fields[i].flag = reader_.u8() != 0;
            const std::uint16_t symbol = reader_.u16();
            // Symbol number 0 means the field has none. Others are looked up when the deferred
            // bindings run, against the symbol list as it is then. The lambda holds the contents
            // and an index rather than `this`, because the Mapping_reader is a temporary that is
            // gone by then; the contents must outlive the binding.
            if (symbol != 0)
                loading_.deferred_bindings.push_back([&contents = loading_.contents, i, symbol] {
                    contents.mapping_schema.reference_fields[i].symbol
                        = contents.symbols[checked_reference(symbol, contents.symbols.size())].get();
                });
            fields[i].method = read_method_invocation(reader_, loading_);
            // If two fields share a name, the later index wins here, though both stay in the list.
            loading_.contents.field_index_by_name[fields[i].name] = static_cast<std::int32_t>(i);
        }
    }

    void read_output_fields(std::vector<Output_field>& fields)
    {
        fields.resize(reader_.count(output_field_bytes));
        for (Output_field& field : fields)
            read_output_field(field);
    }

    void read_output_field(Output_field& field)
    {
        field.type = output_type(reader_.u8());
        const std::uint8_t source = reader_.u8();
        field.name = reader_.narrow_text();
        field.alias = reader_.narrow_text();
        field.switch_property = reader_.narrow_text();
        field.number_a = reader_.u16();
        field.length = reader_.u16();
        field.match_output = reader_.u8() != 0;
        field.candidate_output = reader_.u8() != 0;
        // The source byte decides what follows: 1 a component name, 2 a reference field index,
        // anything else a formatter number. Zero is refused for the last, because
        // resolve_formatters skips zero and the field would end up with neither value nor
        // formatter.
        if (source == 1) {
            field.value = std::make_unique<Virtual_value_component>(reader_.narrow_text(), Variant());
            field.value->set_host(schema_.record.get());
        } else if (source == 2) {
            field.data_index = static_cast<std::int32_t>(field_index(reader_.u16()));
            field.value = std::make_unique<Virtual_value_db>(field.data_index);
            field.value->set_host(schema_.record.get());
        } else {
            field.formatter_number = reader_.u16();
            if (field.formatter_number == 0)
                throw_malformed();
        }
        // Type 7 carries a spatial reference as well-known text. Empty text leaves the
        // configuration's current one in place; otherwise the last such field read wins, those of
        // reverse definitions included.
        if (field.type == 7) {
            const std::string text = reader_.narrow_text();
            if (!text.empty()) {
                auto spatial_reference = Geometry::Spatial_reference::create_from_wkt(text);
                if (!spatial_reference)
                    throw_malformed();
                loading_.contents.spatial_reference = std::move(spatial_reference);
            }
            // Two bytes are read and dropped so that the next field starts at the right position.
            reader_.u8();
            reader_.u8();
        }
        // Fields without a switch property stay enabled. The lookup dereferences the
        // configuration's properties, so they must be set before this section is read.
        field.enabled = true;
        if (!field.switch_property.empty())
            read_bool_property(*loading_.contents.properties, field.switch_property, false, field.enabled);
    }

    void read_annotations()
    {
        auto& annotations = schema_.field_annotations;
        annotations.resize(reader_.count(annotation_bytes));
        for (Field_annotation& annotation : annotations) {
            annotation.field = static_cast<std::uint32_t>(field_index(reader_.u16()));
            // This flag needs exactly 1, while the next takes any nonzero byte: a 2 gives false
            // here and true there.
            annotation.flag_a = reader_.u8() == 1;
            annotation.dictionary = reader_.u8() != 0;
            annotation.label = reader_.narrow_text();
            annotation.alias = reader_.narrow_text();
            annotation.role = reader_.u8();
        }
    }

    std::vector<std::vector<std::uint32_t>> read_field_groups()
    {
        std::vector<std::vector<std::uint32_t>> groups(reader_.count(list_bytes));
        for (auto& group : groups) {
            group.resize(reader_.count(index_bytes));
            // The list of groups may be empty, but a group must name at least one field.
            if (group.empty())
                throw_malformed();
            for (std::uint32_t& index : group)
                index = static_cast<std::uint32_t>(field_index(reader_.u16()));
        }
        return groups;
    }

    void read_value_table()
    {
        if (reader_.u8() == 0)
            return;
        auto table = std::make_unique<Field_value_table>();
        table->field_index = static_cast<std::int32_t>(field_index(reader_.u16()));
        table->option_a = reader_.u8() != 0 ? 1 : 0;
        table->option_b = reader_.u8() != 0 ? 1 : 0;
        for (std::uint16_t n = reader_.count(replacement_bytes); n > 0; --n) {
            // The replacement is stored in front of its key: the texts "A", "B" give
            // replacements["B"] = "A". A repeated key keeps the last value.
            std::u16string value = reader_.wide_text();
            table->replacements[reader_.wide_text()] = std::move(value);
        }
        schema_.value_table = std::move(table);
    }

    void read_reverse_definitions()
    {
        for (std::uint16_t n = reader_.count(reverse_definition_bytes); n > 0; --n) {
            Reverse_geocoding_definition definition;
            definition.name = reader_.narrow_text();
            definition.searches_data = reader_.u8() != 0;
            read_output_fields(definition.output_fields);
            // Without the method byte the definition keeps an unset method. A later definition of
            // the same name replaces the whole earlier one.
            if (reader_.u8() != 0)
                definition.method = read_bound_method(reader_, loading_);
            std::string name = definition.name;
            schema_.reverse_definitions[name] = std::move(definition);
        }
    }

    Configuration_loading& loading_;
    Mapping_schema& schema_;
    Section_reader& reader_;
};

// Gives the fields plain pointers; the formatters themselves remain owned by the contents and must
// live as long as the fields use them.
void resolve_formatters(std::vector<Output_field>& fields, Configuration_contents& contents)
{
    for (Output_field& field : fields)
        if (field.formatter_number != 0)
            field.formatter = contents
                                  .candidate_formatters[checked_reference(
                                      field.formatter_number, contents.candidate_formatters.size())]
                                  .get();
}

} // namespace

void read_mapping_schema(Configuration_loading& loading)
{
    // An absent section leaves the schema as it was.
    if (auto reader = loading.section(mapping_section_id))
        Mapping_reader(loading, *reader).read();
}

void read_candidate_formatters(Configuration_loading& loading)
{
    Configuration_contents& contents = loading.contents;
    if (auto reader = loading.section(formatter_section_id)) {
        for (std::uint16_t n = reader->count(list_bytes); n > 0; --n) {
            auto formatter = std::make_unique<Candidate_formatter>();
            for (std::uint16_t k = reader->count(item_bytes); k > 0; --k) {
                // The separator, null text and numbers are stored in front of the expression, so
                // they are read into locals first; C++ doesn't fix the order in which call
                // arguments are evaluated.
                std::u16string separator = reader->wide_text();
                std::u16string null_text = reader->wide_text();
                std::vector<std::uint32_t> numbers(reader->count(index_bytes));
                for (std::uint32_t& number : numbers)
                    number = reader->u16();
                formatter->add_item(read_value_expression(*reader, loading), std::move(separator), std::move(null_text),
                    std::move(numbers));
            }
            contents.candidate_formatters.push_back(std::move(formatter));
        }
    }
    // Runs even when section 6 is absent, and covers the reverse definitions' output fields as
    // well as the schema's own.
    resolve_formatters(contents.mapping_schema.output_fields, contents);
    for (auto& [name, definition] : contents.mapping_schema.reverse_definitions)
        resolve_formatters(definition.output_fields, contents);
}

} // namespace Vexa_runtimecore::Geocoding
