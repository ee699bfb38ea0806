#include "geodatabase/definitions/Relationship_class_definition.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

#include <array>

namespace Vexa_runtimecore::Geodatabase {

namespace {

bool same_name(const std::string& a, const std::string& b)
{
    return compare_text_nocase(a, b) == 0;
}

constexpr std::array<const char*, 3> cardinality_names
    = { "vexaRelCardinalityOneToOne", "vexaRelCardinalityOneToMany", "vexaRelCardinalityManyToMany" };

constexpr std::array<const char*, 4> key_roles
    = { "OriginPrimary", "OriginForeign", "DestinationPrimary", "DestinationForeign" };

bool read_bool(Xml_item_reader& reader, const char* name)
{
    const std::string text = reader.read_string_element(name, true);
    if (text != "true" && text != "false")
        raise<Bad_xml_exception>();
    return text == "true";
}

// The children of the current element, each read by read_one, which leaves
// the reader on the child's next sibling (or on no element after the last);
// the reader then stands on the element's next sibling.
template <typename Read>
void read_children(Xml_item_reader& reader, const char* name, Read read_one)
{
    reader.expect_element(name);
    if (reader.enter_element()) {
        while (!reader.element_name().empty())
            read_one();
        reader.leave_element();
    }
    reader.next_element();
}

} // namespace

void Relationship_class_definition::set_origin_keys(std::string primary, std::string foreign)
{
    origin_primary_ = std::move(primary);
    origin_foreign_ = std::move(foreign);
}

void Relationship_class_definition::set_destination_keys(std::string primary, std::string foreign)
{
    destination_primary_ = std::move(primary);
    destination_foreign_ = std::move(foreign);
}

void Relationship_class_definition::update(std::vector<Field_definition> fields, std::vector<Index_definition> indexes)
{
    fields_ = std::move(fields);
    indexes_ = std::move(indexes);
}

std::string* Relationship_class_definition::key_of_table(const std::string& table_name)
{
    if (same_name(origin_class_, table_name))
        return &origin_primary_;
    if (same_name(destination_class_, table_name))
        return &destination_primary_;
    return nullptr;
}

bool Relationship_class_definition::rename_key_field(
    const std::string& table_name, const std::string& old_column_name, const Field_definition& field)
{
    std::string* key = key_of_table(table_name);
    if (key == nullptr)
        return false;
    if (same_name(*key, old_column_name)) {
        *key = field.name();
        return true;
    }
    // Without a relationship table the destination rows carry the origin's
    // foreign key themselves.
    if (key == &destination_primary_ && !has_relationship_table() && same_name(origin_foreign_, old_column_name)) {
        origin_foreign_ = field.name();
        return true;
    }
    return false;
}

void Relationship_class_definition::check_key_field_deletion(
    const std::string& table_name, const std::string& field_name) const
{
    // The same sides and keys as a rename, without changing anything.
    Relationship_class_definition probe = *this;
    if (probe.rename_key_field(table_name, field_name, Field_definition(field_name, Value_type::int32, 0)))
        raise<Relationship_class_key_exception>(table_name + "." + field_name);
}

bool Relationship_class_definition::replace_class_name(const std::string& old_name, const std::string& new_name)
{
    if (same_name(origin_class_, old_name))
        origin_class_ = new_name;
    else if (same_name(destination_class_, old_name))
        destination_class_ = new_name;
    return true;
}

void Relationship_class_definition::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    start_typed_item(writer, "DERelationshipClassInfo", "typens:DERelationshipClassInfo", with_namespaces);
    write_catalog_names(writer, name());
    write_int64_element(writer, "DSID", dsid());
    write_bool_element(writer, "ChangeTracked", is_change_tracked());
    write_text_element(writer, "OriginClassName", origin_class_);
    write_text_element(writer, "DestinationClassName", destination_class_);
    write_text_element(writer, "Cardinality", cardinality_names.at(static_cast<std::size_t>(cardinality_)));
    write_bool_element(writer, "IsComposite", composite_);
    write_bool_element(writer, "IsAttachmentRelationship", attachment_);
    typed_start(writer, "RelationshipClassKeys", "typens:ArrayOfRelationshipClassKey");
    const std::array<const std::string*, 4> keys
        = { &origin_primary_, &origin_foreign_, &destination_primary_, &destination_foreign_ };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        writer.begin_element("RelationshipClassKey");
        writer.close_start_tag();
        write_text_element(writer, "KeyRole", key_roles[i]);
        write_text_element(writer, "ObjectKeyName", *keys[i]);
        writer.write_end_element("RelationshipClassKey");
    }
    writer.write_end_element("RelationshipClassKeys");
    typed_start(writer, "GPFieldInfoExs", "typens:ArrayOfGPFieldInfoEx");
    for (const Field_definition& field : fields_)
        field.write_xml(writer, false);
    writer.write_end_element("GPFieldInfoExs");
    typed_start(writer, "Indexes", "typens:ArrayOfIndex");
    for (const Index_definition& index : indexes_) {
        writer.begin_element("Index");
        writer.close_start_tag();
        write_text_element(writer, "Name", index.name);
        write_int_element(writer, "Kind", static_cast<std::int32_t>(index.kind));
        writer.begin_element("Fields");
        writer.close_start_tag();
        for (const std::string& field : index.field_names)
            write_text_element(writer, "Name", field);
        writer.write_end_element("Fields");
        writer.write_end_element("Index");
    }
    writer.write_end_element("Indexes");
    writer.write_end_element("DERelationshipClassInfo");
}

void Relationship_class_definition::read_xml(Xml_item_reader& reader)
{
    if (!is_root_element(reader, "DERelationshipClassInfo") || !reader.enter_element())
        raise<Bad_xml_exception>();
    reader.read_string_element("CatalogPath", true);
    set_name(parse_identifier_list(reader.read_string_element("Name", true)));
    clear_previous_name();
    set_dsid(reader.read_int64_element("DSID"));
    set_change_tracked(read_bool(reader, "ChangeTracked"));
    origin_class_ = reader.read_string_element("OriginClassName", true);
    destination_class_ = reader.read_string_element("DestinationClassName", true);
    const std::string cardinality = reader.read_string_element("Cardinality", true);
    std::size_t found = 0;
    while (found < cardinality_names.size() && cardinality != cardinality_names[found])
        ++found;
    if (found == cardinality_names.size())
        raise<Bad_xml_exception>();
    cardinality_ = static_cast<Relationship_cardinality>(found);
    composite_ = read_bool(reader, "IsComposite");
    attachment_ = read_bool(reader, "IsAttachmentRelationship");
    const std::array<std::string*, 4> keys
        = { &origin_primary_, &origin_foreign_, &destination_primary_, &destination_foreign_ };
    read_children(reader, "RelationshipClassKeys", [&] {
        reader.expect_element("RelationshipClassKey");
        if (!reader.enter_element())
            raise<Bad_xml_exception>();
        const std::string role = reader.read_string_element("KeyRole", true);
        const std::string key = reader.read_string_element("ObjectKeyName", false);
        reader.leave_element();
        reader.next_element();
        for (std::size_t i = 0; i < key_roles.size(); ++i)
            if (role == key_roles[i])
                *keys[i] = key;
    });
    fields_.clear();
    read_children(reader, "GPFieldInfoExs", [&] {
        Field_definition field;
        field.read_xml(reader);
        fields_.push_back(std::move(field));
    });
    indexes_.clear();
    read_children(reader, "Indexes", [&] {
        reader.expect_element("Index");
        if (!reader.enter_element())
            raise<Bad_xml_exception>();
        Index_definition index;
        index.name = reader.read_string_element("Name", true);
        const std::int32_t kind = reader.read_int_element("Kind", true);
        if (kind < 0 || kind > static_cast<std::int32_t>(Index_kind::spatial))
            raise<Bad_xml_exception>();
        index.kind = static_cast<Index_kind>(kind);
        read_children(reader, "Fields", [&] {
            index.field_names.push_back(reader.read_string_element("Name", false));
            reader.next_element();
        });
        reader.leave_element();
        reader.next_element();
        indexes_.push_back(std::move(index));
    });
    reader.leave_element();
}

} // namespace Vexa_runtimecore::Geodatabase
