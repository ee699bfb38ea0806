#pragma once

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Index_definition.h"
#include "geodatabase/definitions/Item_definition.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

enum class Relationship_cardinality : std::int32_t { one_to_one = 0, one_to_many = 1, many_to_many = 2 };

// The catalog description of a relationship class (item type 6): the origin
// and destination tables with their key fields, the cardinality, whether the
// destination rows are composite parts of the origin rows or its
// attachments, and the attribute fields and indexes of its own relationship
// table when it has one. Stored as a "DERelationshipClassInfo" document.
// Class and field names compare without regard to ASCII letter case, never
// under the process's locale.
class Relationship_class_definition : public Item_definition
{
public:
    Relationship_class_definition() = default;
    // Both leave previous_name empty; a move leaves the source's texts and
    // lists empty.
    Relationship_class_definition(const Relationship_class_definition& other) = default;
    Relationship_class_definition(Relationship_class_definition&& other) noexcept;
    // The target's name goes through set_name, so its old name becomes its
    // previous one; change tracking stays the target's own.
    Relationship_class_definition& operator=(const Relationship_class_definition& other);
    Relationship_class_definition& operator=(Relationship_class_definition&& other) noexcept = default;

    std::int32_t item_type() const override { return 6; }
    // A definition without a name writes nothing and raises
    // Common::Null_value_exception.
    void write_xml(Xml_item_writer& writer, bool with_namespaces) const override;
    void read_xml(Xml_item_reader& reader) override;
    // Path "\name", subtype 1 the cardinality from 1 (one-to-one), subtype 2
    // whether the class is attributed.
    Catalog_values catalog_values() const override;

    // Forgets the previous name once the catalog holds the new one.
    using Item_definition::clear_previous_name;

    const std::string& origin_class_name() const { return origin_class_; }
    const std::string& destination_class_name() const { return destination_class_; }
    void set_origin_class_name(std::string name) { origin_class_ = std::move(name); }
    void set_destination_class_name(std::string name) { destination_class_ = std::move(name); }
    const std::string& origin_primary_key() const { return origin_primary_; }
    const std::string& origin_foreign_key() const { return origin_foreign_; }
    const std::string& destination_primary_key() const { return destination_primary_; }
    const std::string& destination_foreign_key() const { return destination_foreign_; }
    void set_origin_keys(std::string primary, std::string foreign);
    void set_destination_keys(std::string primary, std::string foreign);

    const std::string& forward_path_label() const { return forward_path_label_; }
    const std::string& backward_path_label() const { return backward_path_label_; }
    void set_path_labels(std::string forward, std::string backward);
    const std::string& alias_name() const { return alias_name_; }
    void set_alias_name(std::string alias) { alias_name_ = std::move(alias); }
    const std::string& model_name() const { return model_name_; }
    void set_model_name(std::string name) { model_name_ = std::move(name); }
    const std::string& notification() const { return notification_; }
    void set_notification(std::string notification) { notification_ = std::move(notification); }
    // The RelationshipRules content as stored: markup (rule elements) kept
    // verbatim, plain text unescaped.
    const std::string& relationship_rules() const { return relationship_rules_.content; }
    // Plain text, escaped when written.
    void set_relationship_rules(std::string text) { relationship_rules_ = { std::move(text), false }; }

    Relationship_cardinality cardinality() const { return cardinality_; }
    void set_cardinality(Relationship_cardinality cardinality) { cardinality_ = cardinality; }
    bool is_composite() const { return composite_; }
    void set_composite(bool composite) { composite_ = composite; }
    bool is_attachment_relationship() const { return attachment_; }
    void set_attachment_relationship(bool attachment) { attachment_ = attachment; }

    bool is_field_filtering_enabled() const { return field_filtering_enabled_; }
    // The FilteredFieldNames content, held like the relationship rules.
    const std::string& filtered_field_names() const { return filtered_field_names_.content; }
    void set_field_filtering(bool enabled, std::string names);

    const std::vector<Field_definition>& fields() const { return fields_; }
    void set_fields(std::vector<Field_definition> fields) { fields_ = std::move(fields); }
    const std::vector<Index_definition>& indexes() const { return indexes_; }
    void set_indexes(std::vector<Index_definition> indexes) { indexes_ = std::move(indexes); }
    // The first object-id field's name; empty without one.
    std::string object_id_field_name() const;

    // Many-to-many and attributed relationship classes keep their links in
    // a table of their own, named like the class.
    bool has_relationship_table() const
    {
        return cardinality_ == Relationship_cardinality::many_to_many || !fields_.empty();
    }

    // The schema of the relationship table as the file holds it, for a class
    // that has one (others change nothing): the table's fields, where the
    // definition's own description of a field of the same name wins, and its
    // indexes but those of the object-id or global-id field alone.
    void adopt_table_schema(std::vector<Field_definition> table_fields, std::vector<Index_definition> table_indexes);

    // The origin class name, else the destination class name, that equals
    // old_name becomes new_name; at most one side changes.
    void rename_class(const std::string& old_name, const std::string& new_name);
    // A renamed key field of the class: true when the key by which the class
    // takes part was old_field_name and is now new_field_name.
    bool rename_key_field(
        const std::string& class_name, const std::string& old_field_name, const std::string& new_field_name);
    // Throws Relationship_class_key_exception (3029, message
    // "class.field") when the field is a key by which the class takes part.
    void check_key_field_deletion(const std::string& class_name, const std::string& field_name) const;

private:
    // Element content read back as stored: markup verbatim, text unescaped.
    struct Stored_content
    {
        std::string content;
        bool is_markup = false;
    };

    // The key of the class's side that a rename or a deletion of field_name
    // touches; null when there is none.
    std::string Relationship_class_definition::*key_field(
        const std::string& class_name, const std::string& field_name) const;
    void read_filtering(Xml_item_reader& reader, bool require_next);
    static Stored_content read_content(Xml_item_reader& reader);
    static void write_content(Xml_item_writer& writer, const Stored_content& content);

    std::string origin_class_;
    std::string origin_primary_;
    std::string origin_foreign_;
    std::string destination_class_;
    std::string destination_primary_;
    std::string destination_foreign_;
    std::string forward_path_label_;
    std::string backward_path_label_;
    std::string alias_name_;
    std::string model_name_;
    std::string notification_ = "vexaRelNotificationNone";
    Stored_content relationship_rules_;
    Relationship_cardinality cardinality_ = Relationship_cardinality::one_to_many;
    bool composite_ = false;
    bool attachment_ = false;
    std::vector<Field_definition> fields_;
    std::vector<Index_definition> indexes_;
    bool field_filtering_enabled_ = false;
    Stored_content filtered_field_names_;
};

} // namespace Vexa_runtimecore::Geodatabase
