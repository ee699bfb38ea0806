// Field definitions: flags by type, defaults, equality and the
// "GPFieldInfoEx" element written and read back.

#include "geodatabase/definitions/Field_definition.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/ole_date.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

namespace Field_definition_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Field_definition;
using Gdb::Value_type;

// Writes the field as a nested element: the false argument leaves out the namespace declarations
// that a root element carries.
std::string xml_of(const Field_definition& field)
{
    Gdb::Xml_item_writer writer;
    field.write_xml(writer, false);
    return std::string(writer.text());
}

// Parses one field element into a default-constructed definition. Exceptions from read_xml pass
// through, which the refusal tests below rely on.
Field_definition read(const std::string& xml)
{
    Gdb::Xml_item_reader reader;
    reader.open(xml.data(), xml.size());
    Field_definition field;
    field.read_xml(reader);
    return field;
}

TEST(Field_definition, flags_follow_the_field_type)
{
    const Field_definition oid("OBJECTID", Value_type::object_id, 0);
    EXPECT_FALSE(oid.is_nullable());
    EXPECT_FALSE(oid.is_editable());
    EXPECT_FALSE(oid.is_deletable());
    const Field_definition global_id("GlobalID", Value_type::global_id, 0);
    EXPECT_FALSE(global_id.is_nullable());
    EXPECT_FALSE(global_id.is_editable());
    EXPECT_TRUE(global_id.is_deletable());
    const Field_definition plain("N", Value_type::int32, 0);
    EXPECT_TRUE(plain.is_nullable() && plain.is_editable() && plain.is_deletable());

    // The constant oid cannot be modified, so a copy is used. Setting nullable to false is
    // accepted because it changes nothing; setting it to true throws and leaves the flag as it
    // was.
    Field_definition id = oid;
    id.set_nullable(false);
    EXPECT_THROW(id.set_nullable(true), Gdb::Id_field_not_nullable_exception);
    EXPECT_FALSE(id.is_nullable());
}

TEST(Field_definition, defaults_are_converted_to_the_field_type)
{
    Field_definition small("S", Value_type::int16, 0);
    // The double 5.0 has an exact int16 equivalent and is stored as int16 5. 5.5 has none, so it
    // is refused instead of being rounded.
    small.set_default_value(Gdb::Row_value(5.0));
    EXPECT_EQ(small.default_value().type(), Value_type::int16);
    EXPECT_EQ(small.default_value().get_int16(), 5);
    EXPECT_THROW(small.set_default_value(Gdb::Row_value(5.5)), Common::Sqlite_mismatch_exception);
    Field_definition count("C", Value_type::int32, 0);
    // Text that is no number fails with another exception type than a fractional number does, so
    // the catch also checks the message.
    try {
        count.set_default_value(Gdb::Row_value("five"));
        ADD_FAILURE();
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.message(), "Non-convertible value type in convert.");
    }
    // The refused value left no trace: the default is still null.
    EXPECT_TRUE(count.default_value().is_null());
}

TEST(Field_definition, xml_element_order_and_optional_elements)
{
    Field_definition field("Parcel Name", Value_type::string, 50);
    field.set_default_value(Gdb::Row_value("a<b"));
    // A name with a blank is written in quotes, which are then escaped as &quot;. The length of 50
    // has no element here, and Required, Editable and DomainFixed are absent because the field
    // keeps the ordinary values for them.
    EXPECT_EQ(xml_of(field),
        "<GPFieldInfoEx xsi:type=\"typens:GPFieldInfoEx\"><Name>&quot;Parcel Name&quot;</Name><Alias></Alias>"
        "<ModelName></ModelName><FieldType>vexaFieldTypeString</FieldType>"
        "<DefaultValueString>a&lt;b</DefaultValueString><IsNullable>true</IsNullable></GPFieldInfoEx>");
    const Field_definition back = read(xml_of(field));
    EXPECT_EQ(back.name(), "Parcel Name");
    EXPECT_EQ(back.default_value().get_string(), "a<b");
    // The elements left out on writing come back as deletable, editable and without a fixed
    // domain.
    EXPECT_TRUE(back.is_deletable() && back.is_editable() && !back.is_domain_fixed());

    Field_definition oid("OBJECTID", Value_type::object_id, 0);
    oid.set_domain_name("D");
    oid.set_domain_fixed(true);
    // An object id field departs from the ordinary flags, so they are written: Required is true
    // because the field cannot be deleted, and Editable is false. DomainName stands before
    // FieldType, while DomainFixed comes after IsNullable.
    EXPECT_EQ(xml_of(oid),
        "<GPFieldInfoEx xsi:type=\"typens:GPFieldInfoEx\"><Name>OBJECTID</Name><Alias></Alias><ModelName></ModelName>"
        "<DomainName>D</DomainName><FieldType>vexaFieldTypeOID</FieldType><IsNullable>false</IsNullable>"
        "<DomainFixed>true</DomainFixed><Required>true</Required><Editable>false</Editable></GPFieldInfoEx>");
    EXPECT_EQ(read(xml_of(oid)), oid);
}

TEST(Field_definition, a_root_element_declares_its_namespaces_and_geometry_fields_carry_their_reference)
{
    Gdb::Xml_item_writer writer;
    Field_definition("N", Value_type::int32, 0).write_xml(writer, true);
    // Calling rfind with position 0 can only match at the start, so a result of 0 means that the
    // text begins with this prefix. The root element has the typens prefix in its name, unlike the
    // nested form.
    EXPECT_EQ(std::string(writer.text())
                  .rfind("<typens:GPFieldInfoEx xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:typens=",
                      0),
        0u);
    // The reader accepts the prefixed root name as well as the plain one.
    EXPECT_EQ(read(std::string(writer.text())).name(), "N");

    auto reference = Gdb::Spatial_ref::from_wkid(3857);
    reference->wkt = "PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\"]";
    reference->latest_wkid = 3857;
    reference->xy_scale = 10000;
    Gdb::Xml_item_writer reference_writer;
    reference->write_spatial_reference(reference_writer);
    // The text is held in a named string so that its bytes outlive the reader opened on them.
    const std::string reader_document = std::string(reference_writer.text());
    Gdb::Xml_item_reader reader;
    reader.open(reader_document.data(), reader_document.size());
    Field_definition shape("Shape", Value_type::geometry, 0);
    // Only the reference is read here, from a document of its own and not from inside a field
    // element. The field keeps its name and type and gains the reference.
    shape.read_spatial_reference(reader);
    EXPECT_EQ(shape.spatial_ref()->wkid, 3857);
    EXPECT_EQ(shape.spatial_ref()->effective_wkid(), 3857);
    EXPECT_EQ(shape.spatial_ref()->srid, 3857);
    EXPECT_EQ(shape.spatial_ref()->xy_scale, 10000);
    EXPECT_EQ(shape.spatial_reference_text(), reference->wkt);
    // The element type follows the text: a PROJCS text is written as a projected coordinate
    // system.
    EXPECT_NE(
        std::string(reference_writer.text()).find("xsi:type=\"typens:ProjectedCoordinateSystem\""), std::string::npos);
    // Id 0 and the text "undefined" are two spellings of an unknown reference; both give an object
    // to ask, not a null pointer.
    EXPECT_TRUE(Gdb::Spatial_ref::from_wkid(0)->is_unknown());
    EXPECT_TRUE(Gdb::Spatial_ref::from_text("undefined")->is_unknown());
}

TEST(Field_definition, the_engine_reference_is_built_once_and_leaves_the_stored_texts_alone)
{
    const auto by_id = Field_definition::geometry("Shape", 513, 3857);
    const auto engine = by_id.spatial_reference();
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->get_wkid(), 3857);
    // This compares pointers, not contents: the second call must hand out the very object that the
    // first one built.
    EXPECT_EQ(by_id.spatial_reference(), engine);
    // A copy of the stored values is edited before use: it builds its own.
    Gdb::Spatial_ref copy = *by_id.spatial_ref();
    // The copy must not share the cached engine object, or edits to the copy's values would still
    // yield the old reference. The two objects differ but describe the same reference.
    EXPECT_NE(copy.spatial_reference(), engine);
    EXPECT_TRUE(copy.spatial_reference()->equals(*engine));

    const auto by_text = Field_definition::geometry("Shape", 513, engine->get_text());
    ASSERT_TRUE(by_text.spatial_reference());
    EXPECT_TRUE(by_text.spatial_reference()->equals(*engine));
    // An unknown text, id 0 and a field that is not a geometry each give a null engine reference
    // and no exception.
    EXPECT_FALSE(Field_definition::geometry("Shape", 513, "undefined").spatial_reference());
    EXPECT_FALSE(Field_definition::geometry("Shape", 513, 0).spatial_reference());
    EXPECT_FALSE(Field_definition("N", Value_type::int32, 0).spatial_reference());

    // A text the engine cannot read falls back on the id; without an id its
    // error reaches the caller.
    auto partial = Field_definition::geometry("Shape", 513, 3857);
    partial.spatial_ref()->wkt = "PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\"]";
    // Taken before the engine reference is requested, to show that falling back on id 3857 does
    // not replace the unreadable text in what is later written.
    const std::string before = xml_of(partial);
    EXPECT_EQ(partial.spatial_reference()->get_wkid(), 3857);
    EXPECT_EQ(xml_of(partial), before);
    EXPECT_ANY_THROW(Field_definition::geometry("Shape", 513, "PROJCS[\"Nothing\"]").spatial_reference());
}

TEST(Field_definition, date_defaults_are_ole_dates)
{
    Field_definition date("D", Value_type::date, 0);
    // Millisecond 0 is 1970-01-01, which lies 25569 days after the OLE date origin of 1899-12-30,
    // hence the number expected in the document.
    date.set_default_value(Gdb::Row_value(Common::Date_time(0)));
    EXPECT_NE(xml_of(date).find("<DefaultValueNumeric>25569</DefaultValueNumeric>"), std::string::npos);
    EXPECT_EQ(read(xml_of(date)).default_value().get_date().milliseconds(), 0);
    // Before 1899-12-30 the fraction counts forward from the day.
    const std::int64_t evening_of_1899_12_29 = -25569LL * 86400000 - 6 * 3600000;
    // The moment is a quarter of a day before the origin, but its OLE date is not -0.25. The day
    // is -1 and its time 18:00 is the fraction .75, joined as -1.75.
    EXPECT_EQ(Gdb::milliseconds_to_ole_date(evening_of_1899_12_29), -1.75);
    EXPECT_EQ(Gdb::ole_date_to_milliseconds(-1.75), evening_of_1899_12_29);
    // Day -2 with the same .75 is 18:00 one day earlier, so exactly 86400000 milliseconds less.
    EXPECT_EQ(Gdb::ole_date_to_milliseconds(-2.75), evening_of_1899_12_29 - 86400000);
}

TEST(Field_definition, numeric_defaults_outside_the_field_type_are_refused)
{
    // Builds the smallest element that carries a numeric default. FieldType precedes the default,
    // so the type is known when the number is converted.
    const auto with_default = [](const char* type, const char* number) {
        return std::string("<GPFieldInfoEx><Name>N</Name><FieldType>") + type + "</FieldType><DefaultValueNumeric>"
            + number
            + "</DefaultValueNumeric><IsNullable>true</IsNullable>"
              "</GPFieldInfoEx>";
    };
    // A fraction read from a document is cut off towards zero, so 32767.9 still fits int16 and
    // -7.9 becomes -7, not -8. This is laxer than set_default_value, which refuses 5.5.
    EXPECT_EQ(read(with_default("vexaFieldTypeSmallInteger", "32767.9")).default_value().get_int16(), 32767);
    EXPECT_EQ(read(with_default("vexaFieldTypeInteger", "-7.9")).default_value().get_int32(), -7);
    // Each number lies beyond its type: 32768 and -32769 are one step outside int16, 3e9 exceeds
    // 2147483647, 1e19 exceeds the int64 maximum of about 9.22e18, and 1e39 exceeds the float
    // maximum of about 3.4e38. NaN has no integer value, and a string field takes no numeric
    // default even when the number is harmless.
    for (const auto& [type, number] : std::vector<std::pair<const char*, const char*>> {
             { "vexaFieldTypeSmallInteger", "32768" },
             { "vexaFieldTypeSmallInteger", "-32769" },
             { "vexaFieldTypeInteger", "3e9" },
             { "vexaFieldTypeInteger64", "1e19" },
             { "vexaFieldTypeInteger64", "nan" },
             { "vexaFieldTypeSingle", "1e39" },
             { "vexaFieldTypeDate", "1e300" },
             { "vexaFieldTypeString", "1" },
         })
        EXPECT_THROW(read(with_default(type, number)), Common::Sqlite_mismatch_exception) << type << " " << number;
}

TEST(Field_definition, malformed_elements_are_bad_xml)
{
    // The cases cover a wrong element name, an element without children, Alias ahead of Name, a
    // missing FieldType, a missing IsNullable and a text that ends inside the element. All give
    // the same code, so a caller need not tell them apart.
    for (const char* xml : {
             "<Field><Name>N</Name></Field>",
             "<GPFieldInfoEx />",
             "<GPFieldInfoEx><Alias>A</Alias><Name>N</Name></GPFieldInfoEx>",
             "<GPFieldInfoEx><Name>N</Name><IsNullable>true</IsNullable></GPFieldInfoEx>",
             "<GPFieldInfoEx><Name>N</Name><FieldType>vexaFieldTypeNone</FieldType></GPFieldInfoEx>",
             "<GPFieldInfoEx><Name>N</Name><FieldType>vexaFieldTypeString</FieldType></GPFieldInfoEx>",
             "<GPFieldInfoEx><Name>N</Name>",
         }) {
        try {
            read(xml);
            ADD_FAILURE() << xml;
        } catch (const Gdb::Bad_xml_exception& e) {
            EXPECT_EQ(e.code(), 3003) << xml;
        }
    }
}

TEST(Field_definition, equality_leaves_open_what_either_side_leaves_open)
{
    Field_definition a("Name", Value_type::string, 0);
    Field_definition b("NAME", "Display", Value_type::string, 40);
    // Names match without regard to letter case. The alias and the length are set on one side
    // only, so neither is compared.
    EXPECT_EQ(a, b);
    b.set_model_name("M");
    // The model name is not left open in this way: it is empty in one field and set in the other,
    // and that makes them differ.
    EXPECT_NE(a, b);
    const auto g1 = Field_definition::geometry("Shape", 513, 4326);
    auto g2 = Field_definition::geometry("Shape", 513, 3857);
    EXPECT_NE(g1, g2);
    // Without a reference on one side the references are not compared, so the two geometry fields
    // with different ids become equal.
    g2.set_spatial_ref(nullptr);
    EXPECT_EQ(g1, g2);

    Field_definition target("T", "Kept", Value_type::int32, 0);
    const Field_definition without_alias("T", Value_type::int32, 0);
    // Assignment does not overwrite an alias with an empty one, so a target that already has a
    // display name keeps it.
    target = without_alias;
    EXPECT_EQ(target.alias(), "Kept");
}

TEST(Field_definition, update_from_keeps_mixed_case_names_and_lengths)
{
    Field_definition read_back("PARCELNAME", Value_type::string, 50);
    Field_definition catalog("ParcelName", "Parcel", Value_type::string, 0);
    // The catalog supplies the name's letter case and the alias. Its length of 0 means that none
    // is known and must not erase the 50 read back.
    read_back.update_from(catalog);
    EXPECT_EQ(read_back.name(), "ParcelName");
    EXPECT_EQ(read_back.alias(), "Parcel");
    EXPECT_EQ(read_back.length(), 50);
}

} // namespace Field_definition_test
