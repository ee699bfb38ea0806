/*
 * Checks how value expressions and the mapping schema of a configuration load, and how the rows
 * made from the schema read records. with_values places expressions in grammar actions, where
 * item_value finds them again by position, and with_mapping wraps a Mapping with the symbol,
 * properties and formatter that it may refer to. The tests compare the loaded objects with the
 * description or expect an exception for a bad kind, depth or index. Reference fields are indexed
 * from 0, while symbols and formatters are numbered from 1, with symbol 0 standing for none.
 */
#include "configuration_fixture.h"

#include "../common/record_fixtures.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_db.h"
#include "geocoding/common/Virtual_value_geometry.h"
#include "geocoding/common/Virtual_value_input.h"
#include "geocoding/common/Virtual_value_search.h"
#include "geocoding/data/Get_db_geometry_method.h"
#include "geocoding/data/Real_field.h"
#include "geocoding/data/Virtual_field.h"
#include "geocoding/data/Virtual_row_impl.h"

#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <functional>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace mapping_schema_test {

using namespace Configuration_description;

const char* const wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
// Carries no numeric identifier, yet the loaded reference must answer 3857, so that number has to
// be found from the name or the parameters.
const char* const web_mercator = "PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\",GEOGCS[\"GCS_WGS_1984\","
                                 "DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
                                 "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
                                 "PROJECTION[\"Mercator_Auxiliary_Sphere\"],PARAMETER[\"False_Easting\",0.0],"
                                 "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",0.0],"
                                 "PARAMETER[\"Standard_Parallel_1\",0.0],PARAMETER[\"Auxiliary_Sphere_Type\",0.0],"
                                 "UNIT[\"Meter\",1.0]]";

// Takes the arguments before the parameters, while Method itself is initialised with the
// parameters first; keep the two orders apart when building one by hand.
Method method(std::string name, std::vector<Value> arguments = {}, Properties parameters = {})
{
    return Method { std::move(name), std::move(parameters), std::move(arguments) };
}

// Three reference fields, the middle one bound to grammar symbol 1.
Configuration with_mapping(Mapping mapping)
{
    Configuration description;
    // Fields given by a test replace the defaults entirely. A test that leaves them out can rely
    // on Street, City and Zip at 0, 1 and 2.
    if (mapping.reference_fields.empty())
        mapping.reference_fields = { { "Street", true, 0, std::nullopt }, { "City", false, 1, std::nullopt },
            { "Zip", false, 0, std::nullopt } };
    description.mapping = std::move(mapping);
    Configuration_description::Symbol symbol;
    symbol.name = "CitySymbol";
    description.grammar = Grammar { 0, { symbol } };
    description.properties = Properties { { "On", { "true" } }, { "Off", { "false" } } };
    description.formatters = std::vector<Formatter> { { { " ", "", {}, Value::column_value(1) } } };
    return description;
}

// Each value as the action of a symbol's one alternative.
std::unique_ptr<Orbique_configuration> with_values(const std::vector<Value>& values)
{
    Grammar grammar;
    for (const Value& value : values) {
        Configuration_description::Symbol symbol;
        symbol.name = "S";
        Alternative alternative;
        Element element;
        // The literal makes a further symbol on loading, but that one is placed after the file's
        // symbols, so value i is still found at symbol i.
        element.literal = "x";
        alternative.elements = { element };
        alternative.action = Action { std::nullopt, std::nullopt, value };
        symbol.alternatives = { alternative };
        grammar.symbols.push_back(symbol);
    }
    Configuration description;
    description.grammar = grammar;
    return load_configuration(description);
}

Virtual_value& item_value(const Orbique_configuration& configuration, std::size_t i)
{
    return *configuration.symbols().at(i)->alternatives.at(0)->action->value;
}

TEST(Value_expressions, constants_take_the_kind_of_their_type_code)
{
    // Codes 1, 5 and 8 all give an integer, 2 a boolean and 4 a double. Code 0 is text, and 3 and
    // 9 end up as text too.
    const std::vector<std::pair<std::uint8_t, Variant_kind>> codes = { { 0, Variant_kind::String },
        { 1, Variant_kind::Int }, { 2, Variant_kind::Bool }, { 4, Variant_kind::Double }, { 5, Variant_kind::Int },
        { 8, Variant_kind::Int }, { 3, Variant_kind::String }, { 9, Variant_kind::String } };
    std::vector<Value> values;
    // "12" can be read as text, integer or double, so the kind can only come from the code; the
    // boolean needs a text of its own.
    for (const auto& [code, kind] : codes)
        values.push_back(Value::constant(code, code == 2 ? "true" : "12"));
    const auto configuration = with_values(values);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        Variant value;
        ASSERT_TRUE(item_value(*configuration, i).get_value(value));
        EXPECT_EQ(value.kind(), codes[i].second) << int(codes[i].first);
    }
    // The text is converted on loading, so one that is not a number fails there and not later in
    // get_value().
    EXPECT_THROW(with_values({ Value::constant(1, "twelve") }), std::invalid_argument);
}

TEST(Value_expressions, each_kind_makes_its_value)
{
    const auto configuration = with_values({ Value::column_value(0), Value::column_value(3), Value::input(),
        Value::component("HouseNumber", 1, "7"), Value::search("Streets", 0), Value::search("Streets", 2),
        Value::method_value(method("NoOp", { Value::constant(0, "x") })) });
    EXPECT_NE(dynamic_cast<Virtual_value_geometry*>(&item_value(*configuration, 0)), nullptr);
    EXPECT_NE(dynamic_cast<Virtual_value_input*>(&item_value(*configuration, 2)), nullptr);
    // The number given with the name decides the dots before the key: 0 gives one and 2 gives two.
    EXPECT_EQ(dynamic_cast<Virtual_value_search&>(item_value(*configuration, 4)).key(), ".Streets");
    EXPECT_EQ(dynamic_cast<Virtual_value_search&>(item_value(*configuration, 5)).key(), "..Streets");
    Variant value;
    ASSERT_TRUE(item_value(*configuration, 3).get_value(value)); // the default, with no context
    EXPECT_EQ(value.kind(), Variant_kind::Int);
    EXPECT_EQ(value.to_int(), 7);
    auto& method_value = dynamic_cast<Virtual_value_method&>(item_value(*configuration, 6));
    EXPECT_EQ(method_value.get_count(), 1u);
    // The method inside the value is also listed among the configuration's bindings. It must be
    // the same object, so that work done through the binding reaches the value.
    ASSERT_EQ(configuration->method_bindings().size(), 1u);
    EXPECT_EQ(configuration->method_bindings()[0].method, method_value.method());

    // k = 3 reads data column 2 of the host's record.
    auto row = std::make_shared<Virtual_row_impl>();
    auto& column = item_value(*configuration, 1);
    // The new row replaces the action's own row as host. The value looks up the host's record only
    // when it is read, so the record can be set after the host.
    column.set_host(row.get());
    row->set_record(std::make_shared<geocoding_test::Table_record>(
                        1, std::map<std::int32_t, std::u16string> { { 1, u"one" }, { 2, u"two" }, { 3, u"three" } }),
        nullptr);
    std::u16string text;
    ASSERT_TRUE(column.get_text(text));
    EXPECT_EQ(text, u"two");
}

TEST(Value_expressions, malformed_kinds_names_and_depths_are_refused)
{
    Value unknown;
    unknown.kind = 6;
    EXPECT_THROW(with_values({ unknown }), Unsupported_file_format_exception);
    Value no_method;
    no_method.kind = 2; // a method value whose present byte is 0
    EXPECT_THROW(with_values({ no_method }), Unsupported_file_format_exception);
    // The layout is sound here and only the name is unknown, hence another exception than in the
    // two cases above.
    EXPECT_THROW(with_values({ Value::method_value(method("NoSuchMethod")) }), Invalid_locator_properties_exception);

    // The depth includes the innermost constant: nested(1) is the constant alone, and nested(64)
    // wraps it in 63 methods.
    const auto nested = [](int depth) {
        Value value = Value::constant(0, "x");
        for (int i = 1; i < depth; ++i)
            value = Value::method_value(method("NoOp", { value }));
        return value;
    };
    EXPECT_NO_THROW(with_values({ nested(64) }));
    // One level past the limit of 64 is refused, and 5000 levels must end in the same exception
    // instead of exhausting the stack.
    EXPECT_THROW(with_values({ nested(65) }), Unsupported_file_format_exception);
    EXPECT_THROW(with_values({ nested(5000) }), Unsupported_file_format_exception);
}

TEST(Mapping_schema, geometry_types_and_reference_fields)
{
    // Codes 1 to 3 each have their own geometry type; 0 and 4, the neighbours on either side, are
    // refused.
    const std::pair<std::uint8_t, std::int32_t> types[] = { { 1, 513 }, { 2, 25607 }, { 3, 27656 } };
    for (const auto& [code, type] : types) {
        Mapping mapping;
        mapping.geometry_code = code;
        EXPECT_EQ(load_configuration(with_mapping(mapping))->mapping_schema().geometry_type, type);
    }
    for (const std::uint8_t code : { 0, 4 }) {
        Mapping mapping;
        mapping.geometry_code = code;
        EXPECT_THROW(load_configuration(with_mapping(mapping)), Unsupported_file_format_exception) << int(code);
    }
    Mapping mapping;
    // "Plain" is listed twice. Both entries stay in the list, and only the index by name has to
    // choose between them.
    mapping.reference_fields = { { "Plain", true, 0, std::nullopt }, { "Scored", false, 1, method("NoOp") },
        { "Plain", false, 0, std::nullopt } };
    const auto configuration = load_configuration(with_mapping(mapping));
    const auto& fields = configuration->mapping_schema().reference_fields;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_TRUE(fields[0].flag);
    EXPECT_FALSE(fields[0].method); // present = 0 took one byte: the next field reads sound
    EXPECT_TRUE(fields[1].method);
    EXPECT_EQ(fields[1].symbol, configuration->symbols()[0].get());
    EXPECT_EQ(configuration->field_index_by_name().at("Plain"), 2); // a later name wins
}

TEST(Mapping_schema, output_fields_map_types_and_read_their_switches)
{
    Mapping mapping;
    // The position is the type code in the file: 1, 2 and 8 share type 2, codes 3 and 4 change
    // places, and 9 gives 0.
    const std::uint8_t expected[] = { 1, 2, 2, 4, 3, 5, 6, 7, 2, 0 };
    for (std::uint8_t code = 0; code < 10; ++code) {
        Configuration_description::Output_field field;
        field.type_code = code;
        field.name = "F" + std::to_string(code);
        field.component = "C";
        mapping.output_fields.push_back(field);
    }
    // Among the properties "On" is true and "Off" is false, while "Absent" has no entry, which
    // counts as off. The ten fields above name no switch and stay enabled.
    for (const char* switch_property : { "On", "Off", "Absent" }) {
        Configuration_description::Output_field field;
        field.name = switch_property;
        field.switch_property = switch_property;
        field.source = 2;
        field.data_index = 2;
        mapping.output_fields.push_back(field);
    }
    Configuration_description::Output_field formatted;
    formatted.source = 3;
    // Formatters are numbered from 1, so this is candidate_formatters()[0]. A formatted field is
    // left without a value object, so value must be tested before use.
    formatted.formatter = 1;
    formatted.number_a = 7;
    formatted.length = 40;
    formatted.match_output = false;
    mapping.output_fields.push_back(formatted);
    const auto configuration = load_configuration(with_mapping(mapping));
    const auto& fields = configuration->mapping_schema().output_fields;
    ASSERT_EQ(fields.size(), 14u);
    for (std::size_t code = 0; code < 10; ++code) {
        EXPECT_EQ(fields[code].type, expected[code]) << code;
        EXPECT_TRUE(fields[code].enabled);
        // -1 marks a field that does not come from a reference field; it must be ruled out before
        // the number is used as an index.
        EXPECT_EQ(fields[code].data_index, -1);
        EXPECT_EQ(fields[code].value->get_host(), configuration->mapping_schema().record.get());
    }
    EXPECT_TRUE(fields[10].enabled);
    EXPECT_FALSE(fields[11].enabled);
    EXPECT_FALSE(fields[12].enabled);
    // A field that is switched off is not dropped. It stays in the list with its data index, so
    // positions still match the file.
    EXPECT_EQ(fields[12].data_index, 2);
    EXPECT_EQ(fields[13].formatter, configuration->candidate_formatters()[0].get());
    EXPECT_FALSE(fields[13].value);
    EXPECT_EQ(fields[13].number_a, 7);
    EXPECT_EQ(fields[13].length, 40);
    EXPECT_FALSE(fields[13].match_output);
    EXPECT_TRUE(fields[13].candidate_output);
}

TEST(Mapping_schema, the_last_shape_field_sets_the_spatial_reference)
{
    Mapping mapping;
    // Three shape fields are loaded in turn, and the Web Mercator text comes last, so it must win
    // over the first one.
    for (const char* text : { wgs84, "", web_mercator }) {
        Configuration_description::Output_field shape;
        shape.type_code = 7;
        shape.component = "Shape";
        shape.spatial_reference = text;
        mapping.output_fields.push_back(shape);
    }
    const auto configuration = load_configuration(with_mapping(mapping));
    ASSERT_TRUE(configuration->spatial_reference());
    EXPECT_EQ(configuration->spatial_reference()->get_wkid(), 3857);
    Variant value;
    // The reference is also published as a property, and both ways must lead to the same object.
    ASSERT_TRUE(configuration->properties()->get_property("Locator.SpatialReference", value));
    EXPECT_EQ(value.get_spatial_reference(), configuration->spatial_reference());
}

TEST(Mapping_schema, annotations_groups_value_table_and_reverse_definitions)
{
    Mapping mapping;
    // The loaded methods are keyed by field name: indexes 2 and 0 become "Zip" and "Street".
    mapping.virtual_fields = { { 2, method("NoOp") }, { 0, method("NoOp") } };
    // Listed for fields 1, 0 and 2 in turn, so the checks below can tell annotation order from
    // field order.
    mapping.annotations = { { 1, 1, true, "L", "Ville", 1 }, { 0, 2, false, "", "Rue", 2 }, { 2, 0, true, "", "", 0 } };
    mapping.groups_a = { { 0, 1 }, { 2 } };
    mapping.groups_b = { { 1 } };
    // Option 7 loads as 1 and 0 stays 0. The pairs are looked up by their second text, and "A"
    // occurs twice, so the later "3" replaces "1".
    mapping.value_table = Value_table { 2, 7, 0, { { "1", "A" }, { "2", "B" }, { "3", "A" } } };
    mapping.reverse_definitions = { { "Address", true, {}, method("NoOp") },
        { "Intersection", false, {}, std::nullopt }, { "Address", false, {}, std::nullopt } };
    const auto configuration = load_configuration(with_mapping(mapping));
    const Mapping_schema& schema = configuration->mapping_schema();
    EXPECT_EQ(schema.virtual_field_methods.size(), 2u);
    EXPECT_TRUE(schema.virtual_field_methods.count("Zip"));
    ASSERT_EQ(schema.field_annotations.size(), 3u);
    EXPECT_TRUE(schema.field_annotations[0].flag_a);
    EXPECT_FALSE(schema.field_annotations[1].flag_a); // only 1 is true
    EXPECT_EQ(schema.field_annotations[0].label, "L");
    EXPECT_EQ(schema.field_groups_a, (std::vector<std::vector<std::uint32_t>> { { 0, 1 }, { 2 } }));
    EXPECT_EQ(schema.field_groups_b, (std::vector<std::vector<std::uint32_t>> { { 1 } }));
    ASSERT_TRUE(schema.value_table);
    EXPECT_EQ(schema.value_table->field_index, 2);
    EXPECT_EQ(schema.value_table->option_a, 1);
    EXPECT_EQ(schema.value_table->option_b, 0);
    EXPECT_EQ(schema.value_table->replacements.at(u"A"), u"3");
    EXPECT_EQ(schema.value_table->replacements.at(u"B"), u"2");
    ASSERT_EQ(schema.reverse_definitions.size(), 2u);
    EXPECT_FALSE(schema.reverse_definitions.at("Address").searches_data); // the later one
    EXPECT_FALSE(schema.reverse_definitions.at("Intersection").method);

    std::map<const Symbol*, std::string> dictionary_fields;
    // The argument is the opposite of the field's own flag: true finds City, whose flag is false.
    schema.dictionary_fields(true, dictionary_fields);
    EXPECT_EQ(
        dictionary_fields, (std::map<const Symbol*, std::string> { { configuration->symbols()[0].get(), "City" } }));
    // The map still holds City here, so its being empty afterwards shows that the call replaces
    // the old contents.
    schema.dictionary_fields(false, dictionary_fields);
    EXPECT_TRUE(dictionary_fields.empty()); // Street has no symbol
    EXPECT_TRUE(configuration->symbols()[0]->dictionary);
    std::vector<std::u16string> aliases;
    // Aliases come in field order: "Rue" of field 0 is first although its annotation is second.
    schema.field_aliases(aliases);
    EXPECT_EQ(aliases, (std::vector<std::u16string> { u"Rue", u"Ville", u"" }));
    std::vector<std::uint8_t> roles;
    // Roles match the order of the annotations instead; in field order they would be 2, 1, 0.
    schema.field_roles(roles);
    EXPECT_EQ(roles, (std::vector<std::uint8_t> { 1, 2, 0 }));
}

// Each case spoils one index of a sound schema.
TEST(Mapping_schema, indexes_past_their_lists_are_refused)
{
    Configuration_description::Output_field data;
    data.source = 2;
    Configuration_description::Output_field formatted;
    formatted.source = 3;
    formatted.formatter = 1;
    // Symbols and formatters count from 1 and there is one of each, so 2 is the first bad number.
    // Indexes of the three default fields count from 0, so there it is 3.
    const std::vector<std::pair<const char*, std::function<void(Mapping&)>>> cases = {
        { "reference symbol",
            [](Mapping& m) {
                m.reference_fields = { { "A", false, 2, std::nullopt } };
            } },
        { "virtual field",
            [](Mapping& m) {
                m.virtual_fields = { { 3, method("NoOp") } };
            } },
        { "data output", [&](Mapping& m) { m.output_fields = { data }, m.output_fields[0].data_index = 3; } },
        { "formatter 0", [&](Mapping& m) { m.output_fields = { formatted }, m.output_fields[0].formatter = 0; } },
        { "formatter past", [&](Mapping& m) { m.output_fields = { formatted }, m.output_fields[0].formatter = 2; } },
        { "annotation",
            [](Mapping& m) {
                m.annotations = { { 3, 0, false, "", "", 0 } };
            } },
        { "empty group",
            [](Mapping& m) {
                // The first group is valid, so the refusal comes from the empty one alone.
                m.groups_a = { { 0 }, {} };
            } },
        { "group index", [](Mapping& m) { m.groups_b = { { 3 } }; } },
        { "value table",
            [](Mapping& m) {
                m.value_table = Value_table { 3, 1, 0, {} };
            } },
        { "reverse output formatter",
            [&](Mapping& m) {
                m.reverse_definitions = { { "Address", true, { formatted }, std::nullopt } };
                // A reverse definition has output fields of its own, and their numbers must be
                // checked like those of the schema's list.
                m.reverse_definitions[0].output_fields[0].formatter = 5;
            } },
    };
    Mapping sound;
    sound.output_fields = { data, formatted };
    EXPECT_NO_THROW(load_configuration(with_mapping(sound)));
    for (const auto& [name, spoil] : cases) {
        // Starts empty, so with_mapping supplies the three default fields unless the case brings
        // its own.
        Mapping mapping;
        spoil(mapping);
        EXPECT_THROW(load_configuration(with_mapping(mapping)), Unsupported_file_format_exception) << name;
    }
}

TEST(Record_layouts, rows_hold_stored_and_computed_fields_and_their_shape_methods)
{
    Mapping mapping;
    // A method on a reference field does not make the field computed: Street still becomes a
    // stored field at index 0. The entry in virtual_fields is what makes Side computed.
    mapping.reference_fields
        = { { "Street", false, 0, method("NoOp", { Value::column_value(1) }) }, { "Side", false, 0, std::nullopt } };
    mapping.virtual_fields = { { 1, method("NoOp", { Value::constant(0, "L") }) } };
    // NoOp passes its argument through, so the computed shape is whatever the context holds as
    // "Placed".
    mapping.geometry_method = method("NoOp", { Value::component("Placed", 0, "") });
    const auto configuration = load_configuration(with_mapping(mapping));
    const auto candidate_row = configuration->make_candidate_row();
    const auto reverse_row = configuration->make_reverse_row();
    for (const auto& row : { candidate_row, reverse_row }) {
        ASSERT_EQ(row->get_field_count(), 2u);
        ASSERT_NE(dynamic_cast<Real_field*>(row->get_field(0)), nullptr);
        EXPECT_EQ(dynamic_cast<Real_field*>(row->get_field(0))->field_index(), 0);
        EXPECT_NE(dynamic_cast<Virtual_field*>(row->get_field(1)), nullptr);
        std::string name;
        row->get_field(1)->get_name(name);
        EXPECT_EQ(name, "Side");
    }
    // With no current record the stored shape is absent; the computed one
    // comes from the schema's method over the row's context.
    std::shared_ptr<Geometry::Geometry> shape;
    EXPECT_FALSE(reverse_row->get_geometry(shape));
    const auto point = std::make_shared<Geometry::Point>(1.0, 2.0);
    // Handed to the rows by address, so it has to live for as long as they may read from it.
    Property_set_impl context;
    context.set_property("Placed", Variant(std::shared_ptr<Geometry::Geometry>(point)));
    // The record has a shape of its own at 5, 6. Getting point back therefore shows that the
    // candidate row prefers the geometry method to the stored shape.
    candidate_row->set_record(
        std::make_shared<geocoding_test::Table_record>(
            1, std::map<std::int32_t, std::u16string> {}, std::make_shared<Geometry::Point>(5.0, 6.0)),
        &context);
    ASSERT_TRUE(candidate_row->get_geometry(shape));
    EXPECT_EQ(shape, point);
    reverse_row->set_record(candidate_row->get_record(), &context);
    ASSERT_TRUE(reverse_row->get_geometry(shape));
    EXPECT_NE(shape, point); // the reverse row reads the record's own shape

    // Without a geometry method the candidate row falls back to the record's own shape and needs
    // no context.
    const auto plain = load_configuration(with_mapping(Mapping {}));
    const auto stored_only = plain->make_candidate_row();
    EXPECT_FALSE(stored_only->get_geometry(shape));
    stored_only->set_record(candidate_row->get_record(), nullptr);
    ASSERT_TRUE(stored_only->get_geometry(shape));
    EXPECT_NE(shape, point);
}

} // namespace mapping_schema_test
} // namespace Vexa_runtimecore::Geocoding::Testing
