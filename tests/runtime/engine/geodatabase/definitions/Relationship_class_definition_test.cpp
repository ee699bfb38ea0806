// Relationship class definitions: the 47-element DERelationshipClassInfo
// document byte for byte for each kind of class, how it reads back (the
// implied RID and GlobalID fields, optional field filtering, rules kept as
// markup), renames and key deletions, the adopted relationship-table schema,
// copies, and damaged documents refused with Bad_xml_exception.

#include "geodatabase/definitions/Relationship_class_definition.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <string>

namespace Relationship_class_definition_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Cardinality = Gdb::Relationship_cardinality;

// A one-to-many class without attributes, as its document must read.
const std::string one_to_many_document
    = "<DERelationshipClassInfo xsi:type=\"typens:DERelationshipClassInfo\">"
      "<CatalogPath>\\main.ParcelOwners</CatalogPath><Name>main.ParcelOwners</Name>"
      "<ChildrenExpanded>false</ChildrenExpanded><DatasetType>vexaDTRelationshipClass</DatasetType><DSID>7</DSID>"
      "<Versioned>false</Versioned><CanVersion>false</CanVersion><ConfigurationKeyword></ConfigurationKeyword>"
      "<RequiredGeodatabaseClientVersion>10.0</RequiredGeodatabaseClientVersion><HasOID>false</HasOID>"
      "<OIDFieldName></OIDFieldName><GPFieldInfoExs xsi:type=\"typens:ArrayOfGPFieldInfoEx\"></GPFieldInfoExs>"
      "<CLSID></CLSID><EXTCLSID></EXTCLSID><RelationshipClassNames xsi:type=\"typens:Names\"></RelationshipClassNames>"
      "<AliasName>Owners of parcels</AliasName><ModelName></ModelName><HasGlobalID>false</HasGlobalID>"
      "<GlobalIDFieldName></GlobalIDFieldName><RasterFieldName></RasterFieldName>"
      "<ExtensionProperties xsi:type=\"typens:PropertySet\"><PropertyArray "
      "xsi:type=\"typens:ArrayOfPropertySetProperty\"></PropertyArray></ExtensionProperties>"
      "<ControllerMemberships xsi:type=\"typens:ArrayOfControllerMembership\"></ControllerMemberships>"
      "<EditorTrackingEnabled>false</EditorTrackingEnabled><CreatorFieldName></CreatorFieldName>"
      "<CreatedAtFieldName></CreatedAtFieldName><EditorFieldName></EditorFieldName>"
      "<EditedAtFieldName></EditedAtFieldName><IsTimeInUTC>true</IsTimeInUTC>"
      "<Cardinality>vexaRelCardinalityOneToMany</Cardinality><Notification>vexaRelNotificationNone</Notification>"
      "<IsAttributed>false</IsAttributed><IsComposite>false</IsComposite>"
      "<OriginClassNames xsi:type=\"typens:Names\"><Name>\\main.Parcels</Name></OriginClassNames>"
      "<DestinationClassNames xsi:type=\"typens:Names\"><Name>\\main.Owners</Name></DestinationClassNames>"
      "<KeyType>vexaRelKeyTypeSingle</KeyType><ClassKey>vexaRelClassKeyUndefined</ClassKey>"
      "<ForwardPathLabel>owned by</ForwardPathLabel><BackwardPathLabel>owns</BackwardPathLabel>"
      "<IsReflexive>false</IsReflexive><OriginClassKeys xsi:type=\"typens:ArrayOfRelationshipClassKey\">"
      "<RelationshipClassKey xsi:type=\"typens:RelationshipClassKey\"><ObjectKeyName>ParcelID</ObjectKeyName>"
      "<ClassKeyName></ClassKeyName><KeyRole>vexaRelKeyRoleOriginPrimary</KeyRole></RelationshipClassKey>"
      "<RelationshipClassKey xsi:type=\"typens:RelationshipClassKey\"><ObjectKeyName>ParcelFK</ObjectKeyName>"
      "<ClassKeyName></ClassKeyName><KeyRole>vexaRelKeyRoleOriginForeign</KeyRole></RelationshipClassKey>"
      "</OriginClassKeys><RelationshipRules xsi:type=\"typens:ArrayOfRelationshipRule\"></RelationshipRules>"
      "<IsAttachmentRelationship>false</IsAttachmentRelationship><ChangeTracked>false</ChangeTracked>"
      "</DERelationshipClassInfo>";

// The part that a document gains when the class is many-to-many or has attributes. A plain
// one-to-many or one-to-one document leaves it out even if the definition holds destination keys.
const std::string destination_keys
    = "<DestinationClassKeys xsi:type=\"typens:ArrayOfRelationshipClassKey\">"
      "<RelationshipClassKey xsi:type=\"typens:RelationshipClassKey\"><ObjectKeyName>OwnerID</ObjectKeyName>"
      "<ClassKeyName></ClassKeyName><KeyRole>vexaRelKeyRoleDestinationPrimary</KeyRole></RelationshipClassKey>"
      "<RelationshipClassKey xsi:type=\"typens:RelationshipClassKey\"><ObjectKeyName>OwnerFK</ObjectKeyName>"
      "<ClassKeyName></ClassKeyName><KeyRole>vexaRelKeyRoleDestinationForeign</KeyRole></RelationshipClassKey>"
      "</DestinationClassKeys>";

// The document with each from text replaced once by its to text.
std::string edited(std::string document, const std::vector<std::pair<std::string, std::string>>& changes)
{
    // The changes are applied in order, each to the result of the one before, and each replaces
    // the first match only. A later pair can therefore reach a second occurrence once an earlier
    // pair has altered the first.
    for (const auto& [from, to] : changes) {
        const std::size_t at = document.find(from);
        // A text that is not found fails the test. Otherwise the golden document would stay
        // unedited and a case could pass without testing its change.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            document.replace(at, from.size(), to);
    }
    return document;
}

// Puts the destination keys directly behind the origin keys, the place where the writer emits
// them.
std::string with_destination_keys(const std::string& document)
{
    return edited(document, { { "</OriginClassKeys>", "</OriginClassKeys>" + destination_keys } });
}

// Namespaces are left out by default because the golden documents above are written without them.
std::string written(const Gdb::Relationship_class_definition& definition, bool with_namespaces = false)
{
    Gdb::Xml_item_writer writer;
    definition.write_xml(writer, with_namespaces);
    return std::string(writer.text());
}

// Field elements inside the golden documents come from the field's own writer, so these tests fix
// where the fields stand, not how a field is spelled.
std::string field_xml(const Gdb::Field_definition& field)
{
    Gdb::Xml_item_writer writer;
    field.write_xml(writer, false);
    return std::string(writer.text());
}

// Each call fills a new definition, so nothing carries over from one document to the next.
// Exceptions from read_xml reach the test.
Gdb::Relationship_class_definition read(const std::string& document)
{
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    Gdb::Relationship_class_definition definition;
    definition.read_xml(reader);
    return definition;
}

// The definition behind one_to_many_document when called with one_to_many. Destination keys are
// set for every cardinality, although they are written only when the class needs them, so a case
// can change the cardinality or add fields without further setup.
Gdb::Relationship_class_definition parcel_owners(Cardinality cardinality)
{
    Gdb::Relationship_class_definition definition;
    definition.set_name("ParcelOwners");
    definition.set_dsid(7);
    definition.set_origin_class_name("Parcels");
    definition.set_destination_class_name("Owners");
    definition.set_origin_keys("ParcelID", "ParcelFK");
    definition.set_destination_keys("OwnerID", "OwnerFK");
    definition.set_path_labels("owned by", "owns");
    definition.set_alias_name("Owners of parcels");
    definition.set_cardinality(cardinality);
    return definition;
}

Gdb::Field_definition field(const std::string& name, Gdb::Value_type type = Gdb::Value_type::int32)
{
    return Gdb::Field_definition(name, type, 0);
}

TEST(Relationship_class_definition, each_kind_of_class_writes_its_golden_document)
{
    const Gdb::Field_definition share = field("Share", Gdb::Value_type::float64);
    const Gdb::Field_definition global_id = field("GlobalID", Gdb::Value_type::global_id);
    struct Case
    {
        const char* label;
        // Applied to a fresh one-to-many definition; the expected text is derived from the
        // one-to-many document by matching edits.
        std::function<void(Gdb::Relationship_class_definition&)> change;
        std::string expected;
    };
    // Expected documents are edits of a single text, so each case shows just what its change
    // affects. Setting fields turns IsAttributed to true and brings in the destination keys
    // without a change of cardinality. Filtering switched on with no names is written as false
    // with an empty name element.
    const std::vector<Case> cases = {
        { "one to many", [](auto&) {}, one_to_many_document },
        { "one to one", [](auto& d) { d.set_cardinality(Cardinality::one_to_one); },
            edited(one_to_many_document, { { "OneToMany", "OneToOne" } }) },
        { "many to many without fields", [](auto& d) { d.set_cardinality(Cardinality::many_to_many); },
            with_destination_keys(edited(one_to_many_document, { { "OneToMany", "ManyToMany" } })) },
        { "attributed", [&](auto& d) { d.set_fields({ share }); },
            with_destination_keys(edited(one_to_many_document,
                { { "ArrayOfGPFieldInfoEx\">", "ArrayOfGPFieldInfoEx\">" + field_xml(share) },
                    { "<IsAttributed>false", "<IsAttributed>true" } })) },
        { "keyed by GlobalID",
            [&](auto& d) {
                // The list holds two fields of the global id type, and the document names the
                // first, GlobalID, in GlobalIDFieldName. The field Other is written among the
                // fields but named nowhere else.
                d.set_fields({ share, global_id, field("Other", Gdb::Value_type::global_id) });
                // The new key names replace both origin keys in the document, while the
                // destination keys stay as the fixture set them.
                d.set_origin_keys("GlobalID", "ParcelGUID");
            },
            with_destination_keys(edited(one_to_many_document,
                { { "ArrayOfGPFieldInfoEx\">",
                      "ArrayOfGPFieldInfoEx\">" + field_xml(share) + field_xml(global_id)
                          + field_xml(field("Other", Gdb::Value_type::global_id)) },
                    { "<HasGlobalID>false</HasGlobalID><GlobalIDFieldName>",
                        "<HasGlobalID>true</HasGlobalID><GlobalIDFieldName>GlobalID" },
                    { "<IsAttributed>false", "<IsAttributed>true" },
                    { "<ObjectKeyName>ParcelID", "<ObjectKeyName>GlobalID" },
                    { "<ObjectKeyName>ParcelFK", "<ObjectKeyName>ParcelGUID" } })) },
        { "attachments",
            [](auto& d) {
                // None of these four settings adds fields or keys, so the document still has no
                // destination keys and IsAttributed stays false.
                d.set_composite(true);
                d.set_attachment_relationship(true);
                d.set_change_tracked(true);
                d.set_notification("vexaRelNotificationForward");
            },
            edited(one_to_many_document,
                { { "<IsComposite>false", "<IsComposite>true" },
                    { "<IsAttachmentRelationship>false", "<IsAttachmentRelationship>true" },
                    { "<ChangeTracked>false", "<ChangeTracked>true" },
                    { "NotificationNone", "NotificationForward" } }) },
        { "filtering without names", [](auto& d) { d.set_field_filtering(true, ""); },
            edited(one_to_many_document,
                { { "</ChangeTracked>",
                    "</ChangeTracked><FieldFilteringEnabled>false</FieldFilteringEnabled>"
                    "<FilteredFieldNames xsi:type=\"typens:Names\" />" } }) },
        { "filtering with names", [](auto& d) { d.set_field_filtering(true, "A & B"); },
            edited(one_to_many_document,
                { { "</ChangeTracked>",
                    "</ChangeTracked><FieldFilteringEnabled>true</FieldFilteringEnabled>"
                    "<FilteredFieldNames xsi:type=\"typens:Names\">A &amp; B</FilteredFieldNames>" } }) },
        { "names normalised and rules escaped",
            [](auto& d) {
                // The blank forces quotes around the name in both CatalogPath and Name. The edits
                // rely on their order: the first, with the backslash, changes CatalogPath, and
                // only then is Name the first match for the second.
                d.set_name("Parcel Owners");
                d.set_origin_class_name("\"Lots\"");
                // This text is not markup, so its < is escaped on writing. Rules that are markup
                // are written unchanged, as a later test shows.
                d.set_relationship_rules("a<b");
            },
            edited(one_to_many_document,
                { { "\\main.ParcelOwners", "\\main.&quot;Parcel Owners&quot;" },
                    { "main.ParcelOwners", "main.&quot;Parcel Owners&quot;" },
                    // Needless quotes fall away.
                    { "\\main.Parcels", "\\main.Lots" },
                    { "ArrayOfRelationshipRule\">", "ArrayOfRelationshipRule\">a&lt;b" } }) },
    };
    for (const Case& c : cases) {
        auto definition = parcel_owners(Cardinality::one_to_many);
        c.change(definition);
        EXPECT_EQ(written(definition), c.expected) << c.label;
    }
    // The root form keeps the plain element name and puts the namespace declarations after
    // xsi:type, whereas a field written as root takes the typens prefix.
    const std::string declared = written(parcel_owners(Cardinality::one_to_many), true);
    EXPECT_EQ(
        declared.rfind("<DERelationshipClassInfo xsi:type=\"typens:DERelationshipClassInfo\" xmlns:xsi=\"", 0), 0u);
}

TEST(Relationship_class_definition, an_unnamed_definition_writes_nothing)
{
    Gdb::Relationship_class_definition unnamed;
    Gdb::Xml_item_writer writer;
    try {
        // The missing name must be noticed before anything is written, so that the caller's writer
        // is not left with half an element. The length of 0 below checks this.
        unnamed.write_xml(writer, true);
        ADD_FAILURE();
    } catch (const Common::Null_value_exception& error) {
        EXPECT_EQ(error.code(), 2);
    }
    EXPECT_EQ(writer.length(), 0);
}

TEST(Relationship_class_definition, catalog_values_follow_cardinality_and_attributes)
{
    // The subtypes are the expected catalog numbers: subtype_1 follows the cardinality, from 1 for
    // one-to-one to 3 for many-to-many, and subtype_2 is 1 when the class has attributes and 0
    // when it has none.
    struct Case
    {
        Cardinality cardinality;
        bool attributed;
        std::int32_t subtype_1;
        std::int32_t subtype_2;
    };
    // The many-to-many row has no fields and expects 0 for subtype_2: attributes are judged by the
    // fields, not by the cardinality.
    for (const Case& c : { Case { Cardinality::one_to_one, false, 1, 0 }, Case { Cardinality::one_to_many, true, 2, 1 },
             Case { Cardinality::many_to_many, false, 3, 0 } }) {
        auto definition = parcel_owners(c.cardinality);
        if (c.attributed)
            definition.set_fields({ field("Share") });
        const Gdb::Catalog_values values = definition.catalog_values();
        // The catalog path has no main qualifier, unlike the CatalogPath element, which reads
        // \main.ParcelOwners.
        EXPECT_EQ(values.path, "\\ParcelOwners");
        EXPECT_EQ(values.subtype_1, c.subtype_1);
        EXPECT_EQ(values.subtype_2, c.subtype_2);
        EXPECT_EQ(values.properties, 1);
        EXPECT_TRUE(values.info_1.empty());
    }
}

TEST(Relationship_class_definition, reading_gives_back_what_was_written)
{
    // Many-to-many is chosen because only then are the destination keys written and can be checked
    // after reading.
    auto definition = parcel_owners(Cardinality::many_to_many);
    // The RID field is given here, so the reader has no field to add and the count of 2 below
    // holds.
    definition.set_fields({ field("RID", Gdb::Value_type::object_id), field("Share") });
    definition.set_composite(true);
    definition.set_model_name("model");
    const auto back = read(written(definition, true));
    EXPECT_EQ(back.name(), "ParcelOwners");
    EXPECT_EQ(back.dsid(), 7);
    EXPECT_EQ(back.origin_class_name(), "Parcels");
    EXPECT_EQ(back.destination_class_name(), "Owners");
    EXPECT_EQ(back.origin_foreign_key(), "ParcelFK");
    EXPECT_EQ(back.destination_primary_key(), "OwnerID");
    EXPECT_EQ(back.destination_foreign_key(), "OwnerFK");
    EXPECT_EQ(back.forward_path_label(), "owned by");
    EXPECT_EQ(back.alias_name(), "Owners of parcels");
    EXPECT_EQ(back.model_name(), "model");
    EXPECT_TRUE(back.is_composite());
    EXPECT_EQ(back.cardinality(), Cardinality::many_to_many);
    ASSERT_EQ(back.fields().size(), 2u);
    // This name is not set by the fixture; it follows from the field of object id type.
    EXPECT_EQ(back.object_id_field_name(), "RID");
    // Writing again and comparing whole documents also covers the values that have no check of
    // their own above.
    EXPECT_EQ(written(back, true), written(definition, true));

    // Names come back unqualified; an unknown cardinality keeps one-to-many.
    const auto renamed = read(edited(one_to_many_document,
        { { "<Name>main.ParcelOwners", "<Name>owner.Deeds" }, { "vexaRelCardinalityOneToMany", "OneToFew" },
            { "\\main.Owners", "\"a.b\"" } }));
    // Only the part after the qualifier is kept: owner.Deeds becomes Deeds.
    EXPECT_EQ(renamed.name(), "Deeds");
    EXPECT_EQ(renamed.cardinality(), Cardinality::one_to_many);
    // A dot inside quotes belongs to the name, so "a.b" is not split into a qualifier and a name.
    EXPECT_EQ(renamed.destination_class_name(), "a.b");
    // A one-to-many class whose document lists no fields and names no GlobalID stays without
    // fields, so no RID is added.
    EXPECT_TRUE(renamed.fields().empty());
}

TEST(Relationship_class_definition, implied_fields_are_added_once)
{
    // Many-to-many without fields gains its RID, which makes it attributed
    // when written back.
    const auto many = read(with_destination_keys(edited(one_to_many_document, { { "OneToMany", "ManyToMany" } })));
    // The document lists no fields, so the single field found here was added by the reader.
    ASSERT_EQ(many.fields().size(), 1u);
    EXPECT_EQ(many.fields()[0].name(), "RID");
    EXPECT_EQ(many.fields()[0].type(), Gdb::Value_type::object_id);
    EXPECT_NE(written(many).find("<IsAttributed>true</IsAttributed>"), std::string::npos);

    auto keyed = parcel_owners(Cardinality::one_to_many);
    // Both fields that the reader could add are already present. The document lists them and also
    // names GlobalID in GlobalIDFieldName, yet they must not appear twice.
    keyed.set_fields({ field("RID", Gdb::Value_type::object_id), field("GlobalID", Gdb::Value_type::global_id) });
    const auto back = read(written(keyed));
    EXPECT_EQ(back.fields().size(), 2u);

    // A GlobalID named only by HasGlobalID becomes a field.
    const auto named = read(edited(one_to_many_document,
        { { "<HasGlobalID>false</HasGlobalID><GlobalIDFieldName>",
            "<HasGlobalID>true</HasGlobalID><GlobalIDFieldName>GID" } }));
    // The GlobalID field is added first and RID follows it, although the document says one-to-many
    // and IsAttributed false. With the GlobalID field the class has fields, and a class with
    // fields gets its RID.
    ASSERT_EQ(named.fields().size(), 2u);
    EXPECT_EQ(named.fields()[0].type(), Gdb::Value_type::global_id);
    EXPECT_EQ(named.fields()[1].name(), "RID");
}

TEST(Relationship_class_definition, field_filtering_and_change_tracking_are_read_where_they_stand)
{
    // The two filtering elements are optional and accepted at two places: ahead of Cardinality, or
    // at the end behind ChangeTracked.
    const std::string filtering = "<FieldFilteringEnabled>true</FieldFilteringEnabled>"
                                  "<FilteredFieldNames xsi:type=\"typens:Names\">A &amp; B</FilteredFieldNames>";
    const auto early = read(edited(one_to_many_document, { { "<Cardinality>", filtering + "<Cardinality>" } }));
    EXPECT_TRUE(early.is_field_filtering_enabled());
    EXPECT_EQ(early.filtered_field_names(), "A & B");
    // ChangeTracked is set to true here as well, so the test shows that the filtering elements
    // after it do not hide its value.
    const auto late = read(edited(one_to_many_document,
        { { "<ChangeTracked>false</ChangeTracked>", "<ChangeTracked>true</ChangeTracked>" + filtering } }));
    EXPECT_TRUE(late.is_field_filtering_enabled());
    EXPECT_TRUE(late.is_change_tracked());
    EXPECT_EQ(late.filtered_field_names(), "A & B");
    // Without the elements filtering is off, and a ChangeTracked of false is read as such.
    const auto none = read(one_to_many_document);
    EXPECT_FALSE(none.is_field_filtering_enabled());
    EXPECT_FALSE(none.is_change_tracked());
}

TEST(Relationship_class_definition, rules_and_field_names_holding_markup_survive_verbatim)
{
    // The rules contain an escaped &amp; on purpose: text inside kept markup must be neither
    // unescaped on reading nor escaped again on writing.
    const std::string rules
        = "<RelationshipRule xsi:type=\"typens:RelationshipRule\"><OriginClass>1</OriginClass>"
          "<Note>a &amp; b</Note></RelationshipRule><RelationshipRule xsi:type=\"typens:RelationshipRule\">"
          "<OriginClass>2</OriginClass></RelationshipRule>";
    const std::string names = "<Name>A</Name><Name>B</Name>";
    const std::string stored = edited(one_to_many_document,
        { { "ArrayOfRelationshipRule\">", "ArrayOfRelationshipRule\">" + rules },
            { "</ChangeTracked>",
                "</ChangeTracked><FieldFilteringEnabled>true</FieldFilteringEnabled>"
                "<FilteredFieldNames xsi:type=\"typens:Names\">"
                    + names + "</FilteredFieldNames>" } });
    const auto first = read(stored);
    EXPECT_EQ(first.relationship_rules(), rules);
    EXPECT_EQ(first.filtered_field_names(), names);
    // A second escaping would show here, for example as &amp;amp; in the note or &lt; in place of
    // the rule tags.
    EXPECT_EQ(written(first), stored);
    // A second round trip must give the same text, so stored rules do not drift however often a
    // class is read and written.
    EXPECT_EQ(written(read(written(first))), stored);

    // Plain text is unescaped on reading and escaped again on writing.
    const std::string text
        = edited(one_to_many_document, { { "ArrayOfRelationshipRule\">", "ArrayOfRelationshipRule\">x &lt; y" } });
    // Without child elements the content is a plain value: x &lt; y is held as x < y, and the <
    // becomes &lt; again on writing.
    EXPECT_EQ(read(text).relationship_rules(), "x < y");
    EXPECT_EQ(written(read(text)), text);
}

TEST(Relationship_class_definition, renames_and_key_deletions_follow_the_sides_of_the_class)
{
    // The member key says whether the field is a key of the named class. It is the expected result
    // of rename_key_field and also decides whether deleting the field is refused. The three names
    // after it are the keys expected after the rename.
    struct Case
    {
        Cardinality cardinality;
        std::string class_name;
        std::string field_name;
        bool key;
        std::string origin_primary;
        std::string origin_foreign;
        std::string destination_primary;
    };
    // The rows change the letter case of class and field names, since both are matched without
    // regard to it. In the many-to-many row ParcelFK is no key of Owners, because there the
    // foreign keys do not lie in the destination class. Roads is on neither side, so even a
    // matching field name changes nothing.
    const std::vector<Case> cases = {
        { Cardinality::one_to_many, "PARCELS", "parcelid", true, "New", "ParcelFK", "OwnerID" },
        // The origin side answers for its primary key only.
        { Cardinality::one_to_many, "Parcels", "ParcelFK", false, "ParcelID", "ParcelFK", "OwnerID" },
        { Cardinality::one_to_many, "owners", "OWNERID", true, "ParcelID", "ParcelFK", "New" },
        // A simple relationship's destination holds the foreign key.
        { Cardinality::one_to_many, "Owners", "parcelfk", true, "ParcelID", "New", "OwnerID" },
        { Cardinality::many_to_many, "Owners", "ParcelFK", false, "ParcelID", "ParcelFK", "OwnerID" },
        { Cardinality::one_to_many, "Roads", "ParcelID", false, "ParcelID", "ParcelFK", "OwnerID" },
    };
    for (const Case& c : cases) {
        auto definition = parcel_owners(c.cardinality);
        // The return value tells whether a key was renamed; when it is false, the checks below
        // expect all three keys unchanged.
        EXPECT_EQ(definition.rename_key_field(c.class_name, c.field_name, "New"), c.key) << c.class_name;
        EXPECT_EQ(definition.origin_primary_key(), c.origin_primary) << c.class_name;
        EXPECT_EQ(definition.origin_foreign_key(), c.origin_foreign) << c.class_name;
        EXPECT_EQ(definition.destination_primary_key(), c.destination_primary) << c.class_name;
        // A fresh definition is needed because the rename above has replaced the key that the
        // deletion check must find.
        const auto unchanged = parcel_owners(c.cardinality);
        if (c.key) {
            try {
                unchanged.check_key_field_deletion(c.class_name, c.field_name);
                ADD_FAILURE() << c.class_name;
            } catch (const Gdb::Relationship_class_key_exception& error) {
                EXPECT_EQ(error.code(), 3029);
                // The message repeats the names as the caller spelled them, for example
                // PARCELS.parcelid, not as the definition holds them.
                EXPECT_EQ(error.message(), c.class_name + "." + c.field_name);
            }
        } else {
            EXPECT_NO_THROW(unchanged.check_key_field_deletion(c.class_name, c.field_name)) << c.class_name;
        }
    }
    // ParcelID is the primary key of the origin, Parcels. A field of that name in Owners is not a
    // key, so it may be deleted.
    EXPECT_NO_THROW(parcel_owners(Cardinality::one_to_many).check_key_field_deletion("Owners", "ParcelID"));
    auto by_id = parcel_owners(Cardinality::one_to_many);
    // Now ParcelID is the origin foreign key, which in a simple relationship is a field of Owners.
    // The deletion allowed just above is therefore refused.
    by_id.set_origin_keys("OBJECTID", "ParcelID");
    try {
        by_id.check_key_field_deletion("Owners", "ParcelID");
        ADD_FAILURE();
    } catch (const Gdb::Relationship_class_key_exception& error) {
        EXPECT_EQ(error.message(), "Owners.ParcelID");
        // The text from what() is fixed; the class and field are found only in message().
        EXPECT_STREQ(error.what(), "Cannot delete a key field of a relationship class.");
    }

    // A class related to itself: only the origin is renamed or examined.
    auto reflexive = parcel_owners(Cardinality::one_to_many);
    reflexive.set_destination_class_name("Parcels");
    // Both sides match parcels, but the origin is tested first and the destination is left alone.
    reflexive.rename_class("parcels", "Lots");
    EXPECT_EQ(reflexive.origin_class_name(), "Lots");
    EXPECT_EQ(reflexive.destination_class_name(), "Parcels");
    auto same = parcel_owners(Cardinality::one_to_many);
    same.set_destination_class_name("Parcels");
    // OwnerID is the destination's primary key, but Parcels is recognised as the origin and only
    // the origin's primary key, ParcelID, is examined for it.
    EXPECT_NO_THROW(same.check_key_field_deletion("Parcels", "OwnerID"));
    EXPECT_THROW(same.check_key_field_deletion("Parcels", "ParcelID"), Gdb::Relationship_class_key_exception);
    // Neither side is called Owners any longer, so the rename finds nothing and changes nothing.
    same.rename_class("OWNERS", "People");
    EXPECT_EQ(same.destination_class_name(), "Parcels");
    same.rename_class("Parcels", "Plots");
    EXPECT_EQ(same.origin_class_name(), "Plots");
}

// Puts LOCPATH back as it was: the comma locale's cases of this process
// find their locale through it.
struct Restored_locpath
{
    // Saves the variable's state at construction, so an object must be created before anything
    // changes LOCPATH.
    Restored_locpath()
    {
        const char* value = std::getenv("LOCPATH");
        // The value is copied because the pointer from getenv may become invalid when the
        // environment is changed.
        if (value != nullptr)
            saved = value;
        // Kept apart from the text because an empty variable and an unset one would both leave
        // saved empty, yet must be restored differently.
        was_set = value != nullptr;
    }
    // Runs on every way out of the scope, including a skipped test or a failed assertion. A
    // variable that was not set is removed, not set to empty.
    ~Restored_locpath()
    {
        if (was_set)
            setenv("LOCPATH", saved.c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    // Copying is forbidden because a copy would restore the variable a second time, when its own
    // scope ends.
    Restored_locpath(const Restored_locpath&) = delete;
    Restored_locpath& operator=(const Restored_locpath&) = delete;
    std::string saved;
    bool was_set = false;
};

TEST(Relationship_class_definition, names_compare_by_ascii_case_under_a_turkish_locale)
{
    // Declared ahead of make_test_locale, so that the value saved is the one from before the
    // locale was prepared.
    const Restored_locpath restored;
    std::string why_not;
    if (!make_test_locale("tr_TR", why_not))
        GTEST_SKIP() << why_not;
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
    auto definition = parcel_owners(Cardinality::one_to_many);
    definition.set_origin_keys("ID", "ParcelFK");
    definition.set_origin_class_name("Wells");
    // Results are only collected while the Turkish locale is active and are checked after the
    // return to C, so the test framework's own work does not run under it.
    const bool renamed = definition.rename_key_field("WELLS", "id", "Key");
    // The comma operator runs the rename first and then yields whether the origin has its new
    // name.
    const bool classes = (definition.rename_class("wells", "Springs"), definition.origin_class_name() == "Springs");
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(renamed);
    EXPECT_EQ(definition.origin_primary_key(), "Key");
    EXPECT_TRUE(classes);
}

TEST(Relationship_class_definition, adopting_the_table_schema_keeps_own_descriptions)
{
    // Only the definition knows this alias; the table's own share field has none. Adopting the
    // schema must not lose it.
    Gdb::Field_definition described("Share", Gdb::Value_type::float64, 0);
    described.set_alias("Share of ownership");
    auto definition = parcel_owners(Cardinality::many_to_many);
    definition.set_fields({ described });
    const std::vector<Gdb::Field_definition> table_fields = { field("RID", Gdb::Value_type::object_id),
        field("GID", Gdb::Value_type::global_id), field("ParcelFK"), field("share", Gdb::Value_type::float64) };
    // The RID index names its column in lower case, to check that index columns are matched to
    // fields without regard to case.
    const std::vector<Gdb::Index_definition> table_indexes = {
        { Gdb::Index_kind::plain, "GDB_1_RID", { "rid" } },
        { Gdb::Index_kind::plain, "GDB_1_ParcelFK", { "ParcelFK" } },
        { Gdb::Index_kind::plain, "GDB_1_GID", { "GID" } },
        { Gdb::Index_kind::plain, "GDB_1_Pair", { "RID", "ParcelFK" } },
    };
    definition.adopt_table_schema(table_fields, table_indexes);
    // The fields follow the table's order, so the described field, the only one the definition had
    // before, now stands last.
    ASSERT_EQ(definition.fields().size(), 4u);
    EXPECT_EQ(definition.fields()[3].alias(), "Share of ownership");
    // The table spells the name share, but the definition's own field was kept whole, including
    // its letter case.
    EXPECT_EQ(definition.fields()[3].name(), "Share");
    // Indexes on the RID or the GlobalID alone are left out, which removes two of the four. The
    // pair index stays although it contains RID, because it also covers ParcelFK.
    ASSERT_EQ(definition.indexes().size(), 2u);
    EXPECT_EQ(definition.indexes()[0].name, "GDB_1_ParcelFK");
    EXPECT_EQ(definition.indexes()[1].name, "GDB_1_Pair");

    auto simple = parcel_owners(Cardinality::one_to_many);
    // A one-to-many class without fields takes nothing from a table schema, neither fields nor
    // indexes.
    simple.adopt_table_schema(table_fields, table_indexes);
    EXPECT_TRUE(simple.fields().empty());
    EXPECT_TRUE(simple.indexes().empty());
}

TEST(Relationship_class_definition, copies_and_moves)
{
    auto source = parcel_owners(Cardinality::many_to_many);
    source.set_change_tracked(true);
    // Setting a new name records the one it replaces, which a caller can ask for until
    // clear_previous_name is called.
    source.set_name("Holdings");
    EXPECT_EQ(source.previous_name(), "ParcelOwners");

    // Copy construction takes over the change tracking flag but not the previous name: the new
    // object has not been renamed itself.
    const Gdb::Relationship_class_definition copy(source);
    EXPECT_TRUE(copy.previous_name().empty());
    EXPECT_TRUE(copy.is_change_tracked());

    auto target = parcel_owners(Cardinality::one_to_one);
    target.clear_previous_name();
    target.set_name("Target");
    // Clearing after set_name leaves Target as the current name with no rename on record, so the
    // previous name seen below can only come from the assignment.
    target.clear_previous_name();
    // Assignment counts as a rename of the target, so its old name becomes the previous one.
    // Unlike copy construction it does not take over change tracking: the source has true and the
    // target keeps false.
    target = source;
    EXPECT_EQ(target.name(), "Holdings");
    EXPECT_EQ(target.previous_name(), "Target");
    EXPECT_FALSE(target.is_change_tracked());
    EXPECT_EQ(target.cardinality(), Cardinality::many_to_many);
    EXPECT_EQ(target.dsid(), 7);

    // Moving, like copying, drops the previous name. The source is read afterwards on purpose, to
    // show that its strings were moved out and not copied.
    Gdb::Relationship_class_definition moved(std::move(source));
    EXPECT_TRUE(moved.previous_name().empty());
    EXPECT_EQ(moved.origin_class_name(), "Parcels");
    EXPECT_TRUE(source.origin_class_name().empty());
}

TEST(Relationship_class_definition, damaged_documents_are_bad_xml)
{
    // A key with a destination role is put among the origin keys, where only the two origin roles
    // belong.
    const std::string wrong_role = edited(one_to_many_document, { { "RoleOriginForeign", "RoleDestinationPrimary" } });
    // Both elements are present and valid, only in the wrong order: the reader expects KeyType
    // ahead of ClassKey.
    const std::string swapped = edited(one_to_many_document,
        { { "<KeyType>vexaRelKeyTypeSingle</KeyType><ClassKey>vexaRelClassKeyUndefined</ClassKey>",
            "<ClassKey>vexaRelClassKeyUndefined</ClassKey><KeyType>vexaRelKeyTypeSingle</KeyType>" } });
    // Cuts from the start of the first key up to the closing tag of the list, which leaves an
    // OriginClassKeys element without keys.
    const std::string no_keys = edited(one_to_many_document,
        { { one_to_many_document.substr(one_to_many_document.find("<RelationshipClassKey "),
                one_to_many_document.find("</OriginClassKeys>") - one_to_many_document.find("<RelationshipClassKey ")),
            "" } });
    const std::string nothing_after = edited(one_to_many_document, { { "<ChangeTracked>false</ChangeTracked>", "" } });
    // IsAttachmentRelationship needs an element after it.
    for (const std::string& document : { wrong_role, swapped, no_keys, nothing_after, std::string("<DETableInfo/>") })
        EXPECT_THROW(read(document), Gdb::Bad_xml_exception) << document;

    // Cut at every byte of each golden document: a correct read or 3003.
    for (const std::string& document : { one_to_many_document,
             with_destination_keys(edited(one_to_many_document, { { "OneToMany", "ManyToMany" } })) }) {
        // The length stays below the full size, so each text lacks at least its last byte. The
        // many-to-many document is included so that cuts also fall inside the destination keys.
        for (std::size_t length = 0; length < document.size(); ++length) {
            try {
                read(document.substr(0, length));
            } catch (const Common::Exception& error) {
                // No exception is fine too, but any other code fails the test with the length at
                // which the text was cut.
                EXPECT_EQ(error.code(), 3003) << length;
            }
        }
    }
}

TEST(Relationship_class_definition, ten_thousand_keys_read_and_the_last_counts)
{
    std::string keys;
    // All these keys claim the origin primary role, so each replaces the one before. They also
    // leave out xsi:type and use a self-closed ClassKeyName, forms the reader must accept.
    for (int i = 0; i < 10000; ++i)
        keys += "<RelationshipClassKey><ObjectKeyName>K" + std::to_string(i)
            + "</ObjectKeyName><ClassKeyName/><KeyRole>vexaRelKeyRoleOriginPrimary</KeyRole></RelationshipClassKey>";
    const std::string document = edited(one_to_many_document,
        { { "<OriginClassKeys xsi:type=\"typens:ArrayOfRelationshipClassKey\">",
            "<OriginClassKeys xsi:type=\"typens:ArrayOfRelationshipClassKey\">" + keys } });
    // K0 to K9999 come first: the document's own key, read last, counts.
    EXPECT_EQ(read(document).origin_primary_key(), "ParcelID");
    // Removes the document's own primary key in two steps. The first edit takes its content and
    // closing tag, which leaves its start tag standing; the second merges that tag with the start
    // of the next key. The foreign key must still be found behind ten thousand primary keys.
    EXPECT_EQ(read(edited(document,
                       { { "<ObjectKeyName>ParcelID</ObjectKeyName><ClassKeyName></ClassKeyName>"
                           "<KeyRole>vexaRelKeyRoleOriginPrimary</KeyRole></RelationshipClassKey>",
                             "" },
                           { "<RelationshipClassKey xsi:type=\"typens:RelationshipClassKey\">"
                             "<RelationshipClassKey",
                               "<RelationshipClassKey" } }))
                  .origin_foreign_key(),
        "ParcelFK");
}

} // namespace Relationship_class_definition_test
