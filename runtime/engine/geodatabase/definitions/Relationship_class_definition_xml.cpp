// The "DERelationshipClassInfo" document of a relationship class: 47
// elements written in one order, read back by the same steps, with the
// optional field filtering accepted before Cardinality and at the end.

#include "geodatabase/definitions/Relationship_class_definition.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The three texts are the ones read_xml maps back when it reads Cardinality. The default branch
// serves one_to_many along with any value outside the enumeration, so one of the known texts is
// written whatever cardinality_ holds.
const char* cardinality_name(Relationship_cardinality cardinality)
{
    switch (cardinality) {
    case Relationship_cardinality::one_to_one:
        return "vexaRelCardinalityOneToOne";
    case Relationship_cardinality::many_to_many:
        return "vexaRelCardinalityManyToMany";
    default:
        return "vexaRelCardinalityOneToMany";
    }
}

void end_element(Xml_item_writer& writer, std::string_view name)
{
    writer.write_end_element(name);
}

// A start tag and an end tag with nothing between them, for the lists write_xml leaves empty, such
// as ControllerMemberships.
void write_empty_typed(Xml_item_writer& writer, std::string_view name, std::string_view type)
{
    typed_start(writer, name, type);
    end_element(writer, name);
}

// Writes a list holding a single Name. The literal begins with one backslash, so a class name that
// normalizes to roads is stored as \main.roads; read_class_name takes the qualifier off again, and
// the member holds the bare name.
void write_class_names(Xml_item_writer& writer, std::string_view element, const std::string& class_name)
{
    typed_start(writer, element, "typens:Names");
    write_text_element(writer, "Name", "\\main." + normalize_identifier(class_name));
    end_element(writer, element);
}

// The child order is the one read_keys steps through. ClassKeyName stays empty and is skipped on
// reading; the role text alone tells which member a key belongs to.
void write_key(Xml_item_writer& writer, const std::string& field_name, std::string_view role)
{
    typed_start(writer, "RelationshipClassKey", "typens:RelationshipClassKey");
    write_text_element(writer, "ObjectKeyName", field_name);
    write_text_element(writer, "ClassKeyName", "");
    write_text_element(writer, "KeyRole", role);
    end_element(writer, "RelationshipClassKey");
}

// Case is ignored, so a field called "rid" already counts as "RID" and read_xml adds no second
// one. An empty list gives false.
bool has_field_named(const std::vector<Field_definition>& fields, const std::string& name)
{
    return std::any_of(fields.begin(), fields.end(),
        [&](const Field_definition& field) { return compare_text_nocase(field.name(), name) == 0; });
}

// Steps over the named elements strictly in the order given. Each skip starts where the one before
// it ended, so a name left out of the list or moved within it breaks the walk.
void skip(Xml_item_reader& reader, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names)
        reader.skip_element(name, true);
}

// Enters the current element, which must be name and have a child.
void enter_required(Xml_item_reader& reader, std::string_view name)
{
    reader.expect_element(name);
    // A list without children is malformed here. GPFieldInfoExs may be empty, which is why
    // read_xml enters that one itself instead of calling this.
    if (!reader.enter_element())
        raise<Bad_xml_exception>();
}

// Leaves the level and steps to the element after, which must exist.
void leave_to_next(Xml_item_reader& reader)
{
    // Leaving comes first because the reader is still among the children; next_element then moves
    // between the siblings of the list itself.
    reader.leave_element();
    if (!reader.next_element())
        raise<Bad_xml_exception>();
}

// The unqualified text of the last Name child of the class-name list.
std::string read_class_name(Xml_item_reader& reader, std::string_view list)
{
    enter_required(reader, list);
    std::string name;
    // Each Name overwrites the one before: with the names a and b the result is b. A first child
    // that is not a Name ends the loop at once and gives an empty string.
    while (reader.is_element("Name")) {
        name = parse_identifier_list(reader.text());
        if (!reader.next_element())
            break;
    }
    leave_to_next(reader);
    return name;
}

// The keys of one side: primary_role names *primary, foreign_role
// *foreign; any other role is malformed.
void read_keys(Xml_item_reader& reader, std::string_view list, std::string_view primary_role, std::string& primary,
    std::string_view foreign_role, std::string& foreign)
{
    // An output is assigned only when its role occurs. A list without a foreign key leaves foreign
    // as the caller passed it, and when a role is repeated the last key wins.
    enter_required(reader, list);
    while (reader.is_element("RelationshipClassKey")) {
        enter_required(reader, "RelationshipClassKey");
        // The key is held in a local because KeyRole, which decides where it goes, comes later in
        // the element.
        std::string key = reader.read_string_element("ObjectKeyName", true);
        reader.skip_element("ClassKeyName", true);
        // KeyRole is the last child of a key, hence false here where the elements before it pass
        // true.
        const std::string role = reader.read_string_element("KeyRole", false);
        if (role == primary_role)
            primary = std::move(key);
        else if (role == foreign_role)
            foreign = std::move(key);
        else
            raise<Bad_xml_exception>();
        // Back to the level of the keys, so that next_element moves to the next key and not around
        // inside this one.
        reader.leave_element();
        if (!reader.next_element())
            break;
    }
    leave_to_next(reader);
}

} // namespace

// Entering is a test for child elements and is undone at once, so the reader ends on the same
// element on both paths and the caller has to step on. is_markup records the path taken, because
// write_content must choose between raw and escaped output by it.
Relationship_class_definition::Stored_content Relationship_class_definition::read_content(Xml_item_reader& reader)
{
    // Rules and field lists written by other tools hold child elements:
    // read as text and escaped again they would turn into text.
    if (reader.enter_element()) {
        reader.leave_element();
        return { std::string(reader.element_text()), true };
    }
    return { reader.text(), false };
}

// Undoes read_content. Markup goes out unchanged, its entities being still escaped, while plain
// text was unescaped on reading and needs escaping again, or an ampersand in it would break the
// document.
void Relationship_class_definition::write_content(Xml_item_writer& writer, const Stored_content& content)
{
    if (content.is_markup)
        writer.append_text(content.content);
    else
        writer.write_escaped_text(content.content);
}

// The sequence of elements is a contract with read_xml, which takes them one by one by name: an
// element added, dropped or moved here needs the same change there. What read_xml skips is written
// as a constant or worked out from other members.
void Relationship_class_definition::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    // Checked ahead of the first write, so a nameless definition raises with the writer untouched.
    if (name().empty())
        raise<Common::Null_value_exception>();
    start_typed_item(writer, "DERelationshipClassInfo", "typens:DERelationshipClassInfo", with_namespaces);
    write_catalog_names(writer, name());
    write_bool_element(writer, "ChildrenExpanded", false);
    write_text_element(writer, "DatasetType", "vexaDTRelationshipClass");
    write_int64_element(writer, "DSID", dsid());
    write_bool_element(writer, "Versioned", false);
    write_bool_element(writer, "CanVersion", false);
    write_text_element(writer, "ConfigurationKeyword", "");
    write_text_element(writer, "RequiredGeodatabaseClientVersion", "10.0");
    write_bool_element(writer, "HasOID", false);
    write_text_element(writer, "OIDFieldName", "");
    // Written even when there are no fields, because read_xml expects the element at this place
    // and accepts it empty.
    typed_start(writer, "GPFieldInfoExs", "typens:ArrayOfGPFieldInfoEx");
    for (const Field_definition& field : fields_)
        field.write_xml(writer, false);
    end_element(writer, "GPFieldInfoExs");
    write_text_element(writer, "CLSID", "");
    write_text_element(writer, "EXTCLSID", "");
    write_empty_typed(writer, "RelationshipClassNames", "typens:Names");
    write_text_element(writer, "AliasName", alias_name_);
    write_text_element(writer, "ModelName", model_name_);
    // The first field of this type in list order decides both elements below. Without one the
    // iterator is end(), which must not be dereferenced, hence the test repeated before name().
    const auto global_id = std::find_if(fields_.begin(), fields_.end(),
        [](const Field_definition& field) { return field.type() == Value_type::global_id; });
    write_bool_element(writer, "HasGlobalID", global_id != fields_.end());
    write_text_element(writer, "GlobalIDFieldName", global_id != fields_.end() ? global_id->name() : std::string());
    write_text_element(writer, "RasterFieldName", "");
    typed_start(writer, "ExtensionProperties", "typens:PropertySet");
    write_empty_typed(writer, "PropertyArray", "typens:ArrayOfPropertySetProperty");
    end_element(writer, "ExtensionProperties");
    write_empty_typed(writer, "ControllerMemberships", "typens:ArrayOfControllerMembership");
    write_bool_element(writer, "EditorTrackingEnabled", false);
    for (std::string_view element :
        { "CreatorFieldName", "CreatedAtFieldName", "EditorFieldName", "EditedAtFieldName" })
        write_text_element(writer, element, "");
    write_bool_element(writer, "IsTimeInUTC", true);
    write_text_element(writer, "Cardinality", cardinality_name(cardinality_));
    write_text_element(writer, "Notification", notification_);
    // Derived from the field list and not stored; read_xml skips the element for that reason.
    write_bool_element(writer, "IsAttributed", !fields_.empty());
    write_bool_element(writer, "IsComposite", composite_);
    write_class_names(writer, "OriginClassNames", origin_class_);
    write_class_names(writer, "DestinationClassNames", destination_class_);
    write_text_element(writer, "KeyType", "vexaRelKeyTypeSingle");
    write_text_element(writer, "ClassKey", "vexaRelClassKeyUndefined");
    write_text_element(writer, "ForwardPathLabel", forward_path_label_);
    write_text_element(writer, "BackwardPathLabel", backward_path_label_);
    write_bool_element(writer, "IsReflexive", false);
    typed_start(writer, "OriginClassKeys", "typens:ArrayOfRelationshipClassKey");
    write_key(writer, origin_primary_, "vexaRelKeyRoleOriginPrimary");
    write_key(writer, origin_foreign_, "vexaRelKeyRoleOriginForeign");
    end_element(writer, "OriginClassKeys");
    // Without a relationship table the element is left out altogether. An empty one would not do,
    // since read_keys raises on a list that has no children.
    if (has_relationship_table()) {
        typed_start(writer, "DestinationClassKeys", "typens:ArrayOfRelationshipClassKey");
        write_key(writer, destination_primary_, "vexaRelKeyRoleDestinationPrimary");
        write_key(writer, destination_foreign_, "vexaRelKeyRoleDestinationForeign");
        end_element(writer, "DestinationClassKeys");
    }
    typed_start(writer, "RelationshipRules", "typens:ArrayOfRelationshipRule");
    write_content(writer, relationship_rules_);
    end_element(writer, "RelationshipRules");
    write_bool_element(writer, "IsAttachmentRelationship", attachment_);
    write_bool_element(writer, "ChangeTracked", is_change_tracked());
    // The flag tells whether the two elements are written at all, not what the first one says.
    // With the flag set and no names the output is FieldFilteringEnabled false and an empty
    // FilteredFieldNames; with names present the value is true.
    if (field_filtering_enabled_) {
        write_bool_element(writer, "FieldFilteringEnabled", !filtered_field_names_.content.empty());
        writer.begin_element("FilteredFieldNames");
        writer.write_attribute("xsi:type", "typens:Names");
        if (filtered_field_names_.content.empty()) {
            // This completes the element by itself, so the end tag is written in the other branch
            // only.
            writer.close_empty_element();
        } else {
            writer.close_start_tag();
            write_content(writer, filtered_field_names_);
            end_element(writer, "FilteredFieldNames");
        }
    }
    end_element(writer, "DERelationshipClassInfo");
}

// Called at both places where the pair of elements may stand. With require_next, ahead of
// Cardinality, running out of elements is malformed; without it, at the end of the document, it is
// normal.
void Relationship_class_definition::read_filtering(Xml_item_reader& reader, bool require_next)
{
    if (!reader.is_element("FieldFilteringEnabled")) {
        // Only the first call may clear the flag. When the elements stood before Cardinality the
        // second call finds none, and clearing then would lose what the first one read.
        if (require_next)
            field_filtering_enabled_ = false;
        return;
    }
    // Presence alone sets the flag. The element's text is not looked at, as write_xml works the
    // value out from the list of names.
    field_filtering_enabled_ = true;
    if (!reader.next_element()) {
        if (require_next)
            raise<Bad_xml_exception>();
        return;
    }
    if (reader.is_element("FilteredFieldNames")) {
        filtered_field_names_ = read_content(reader);
        // next_element stands first in the condition so that the reader moves on in both modes;
        // require_next only decides whether a failed step is an error.
        if (!reader.next_element() && require_next)
            raise<Bad_xml_exception>();
    }
}

// Members are filled in document order while the reader moves forward, so a step that uses an
// earlier element has to stay after it. An exception midway leaves the members read so far in
// place.
void Relationship_class_definition::read_xml(Xml_item_reader& reader)
{
    if (!is_root_element(reader, "DERelationshipClassInfo") || !reader.enter_element())
        raise<Bad_xml_exception>();
    reader.skip_element("CatalogPath", true);
    set_name(parse_identifier_list(reader.read_string_element("Name", true)));
    skip(reader, { "ChildrenExpanded", "DatasetType" });
    set_dsid(reader.read_int64_element("DSID"));
    skip(reader,
        { "Versioned", "CanVersion", "ConfigurationKeyword", "RequiredGeodatabaseClientVersion", "HasOID",
            "OIDFieldName" });

    reader.expect_element("GPFieldInfoExs");
    // An empty list is accepted: the reader then still stands on GPFieldInfoExs, from which the
    // next_element below goes on in either case.
    if (reader.enter_element()) {
        // Nothing in the loop steps to the next field, so it depends on Field_definition::read_xml
        // moving past the element it has read.
        while (reader.is_element("GPFieldInfoEx")) {
            Field_definition field;
            field.read_xml(reader);
            fields_.push_back(std::move(field));
        }
        reader.leave_element();
    }
    if (!reader.next_element())
        raise<Bad_xml_exception>();
    skip(reader, { "CLSID", "EXTCLSID", "RelationshipClassNames" });
    alias_name_ = reader.read_string_element("AliasName", true);
    model_name_ = reader.read_string_element("ModelName", true);
    // The document may name a global id field that its field list lacks. Adding it lets write_xml,
    // which searches by type, name the field again. The field list must be complete by now for the
    // name check to work.
    if (reader.read_bool_element("HasGlobalID", true)) {
        const std::string global_id = reader.read_string_element("GlobalIDFieldName", true);
        if (!has_field_named(fields_, global_id))
            fields_.emplace_back(global_id, Value_type::global_id, 0);
    } else {
        reader.skip_element("GlobalIDFieldName", true);
    }
    skip(reader,
        { "RasterFieldName", "ExtensionProperties", "ControllerMemberships", "EditorTrackingEnabled",
            "CreatorFieldName", "CreatedAtFieldName", "EditorFieldName", "EditedAtFieldName", "IsTimeInUTC" });
    read_filtering(reader, true);

    const std::string cardinality = reader.read_string_element("Cardinality", true);
    // A text that matches none of the three leaves cardinality_ at the value it had, without an
    // error.
    if (cardinality == "vexaRelCardinalityOneToMany")
        cardinality_ = Relationship_cardinality::one_to_many;
    else if (cardinality == "vexaRelCardinalityOneToOne")
        cardinality_ = Relationship_cardinality::one_to_one;
    else if (cardinality == "vexaRelCardinalityManyToMany")
        cardinality_ = Relationship_cardinality::many_to_many;
    // The relationship table's rows are numbered by "RID" even where the
    // document lists no fields.
    if (has_relationship_table() && !has_field_named(fields_, "RID"))
        fields_.emplace_back("RID", Value_type::object_id, 0);
    notification_ = reader.read_string_element("Notification", true);
    reader.skip_element("IsAttributed", true);
    composite_ = reader.read_bool_element("IsComposite", true);
    origin_class_ = read_class_name(reader, "OriginClassNames");
    destination_class_ = read_class_name(reader, "DestinationClassNames");
    skip(reader, { "KeyType", "ClassKey" });
    forward_path_label_ = reader.read_string_element("ForwardPathLabel", true);
    backward_path_label_ = reader.read_string_element("BackwardPathLabel", true);
    reader.skip_element("IsReflexive", true);
    read_keys(reader, "OriginClassKeys", "vexaRelKeyRoleOriginPrimary", origin_primary_, "vexaRelKeyRoleOriginForeign",
        origin_foreign_);
    // Optional, matching write_xml, which leaves it out when there is no relationship table; the
    // reader then already stands on RelationshipRules.
    if (reader.is_element("DestinationClassKeys"))
        read_keys(reader, "DestinationClassKeys", "vexaRelKeyRoleDestinationPrimary", destination_primary_,
            "vexaRelKeyRoleDestinationForeign", destination_foreign_);
    reader.expect_element("RelationshipRules");
    // read_content does not move off the element, so the step to the next one is made here.
    relationship_rules_ = read_content(reader);
    if (!reader.next_element())
        raise<Bad_xml_exception>();
    attachment_ = reader.read_bool_element("IsAttachmentRelationship", true);
    // Optional too. The exact text "true" turns tracking on, and any other text leaves the state
    // as it was. Reading the text does not move the reader, hence the separate step, whose result
    // is ignored because this may be the last element.
    if (reader.is_element("ChangeTracked")) {
        if (reader.text() == "true")
            set_change_tracked(true);
        reader.next_element();
    }
    read_filtering(reader, false);
    reader.leave_element();
}

} // namespace Vexa_runtimecore::Geodatabase
