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
class Relationship_class_definition : public Item_definition
{
public:
    std::int32_t item_type() const override { return 6; }
    void write_xml(Xml_item_writer& writer, bool with_namespaces) const override;
    void read_xml(Xml_item_reader& reader) override;

    // Forgets the previous name once the catalog holds the new one.
    void clear_pending_changes() { clear_previous_name(); }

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

    Relationship_cardinality cardinality() const { return cardinality_; }
    void set_cardinality(Relationship_cardinality cardinality) { cardinality_ = cardinality; }
    bool is_composite() const { return composite_; }
    void set_composite(bool composite) { composite_ = composite; }
    bool is_attachment_relationship() const { return attachment_; }
    void set_attachment_relationship(bool attachment) { attachment_ = attachment; }

    const std::vector<Field_definition>& fields() const { return fields_; }
    void set_fields(std::vector<Field_definition> fields) { fields_ = std::move(fields); }
    const std::vector<Index_definition>& indexes() const { return indexes_; }
    void set_indexes(std::vector<Index_definition> indexes) { indexes_ = std::move(indexes); }
    // What the created relationship table holds, read back from the file.
    void update(std::vector<Field_definition> fields, std::vector<Index_definition> indexes);

    // Many-to-many and attributed relationship classes keep their links in
    // a table of their own, named like the class.
    bool has_relationship_table() const
    {
        return cardinality_ == Relationship_cardinality::many_to_many || !fields_.empty();
    }

    // A renamed key column of the table: true when one of the class's keys
    // named it and now names the field (names compared without regard to
    // case).
    bool rename_key_field(
        const std::string& table_name, const std::string& old_column_name, const Field_definition& field);
    // Throws Relationship_class_key_exception (3029, message "table.field")
    // when the field is the key by which the table takes part.
    void check_key_field_deletion(const std::string& table_name, const std::string& field_name) const;
    // The callback of a table rename: the origin, else the destination class
    // name that equals old_name (without regard to case) becomes new_name.
    bool replace_class_name(const std::string& old_name, const std::string& new_name);

private:
    // The key the table's side of the class uses, or null when the table
    // takes no part by a key.
    std::string* key_of_table(const std::string& table_name);

    std::string origin_class_;
    std::string destination_class_;
    std::string origin_primary_;
    std::string origin_foreign_;
    std::string destination_primary_;
    std::string destination_foreign_;
    Relationship_cardinality cardinality_ = Relationship_cardinality::one_to_many;
    bool composite_ = false;
    bool attachment_ = false;
    std::vector<Field_definition> fields_;
    std::vector<Index_definition> indexes_;
};

} // namespace Vexa_runtimecore::Geodatabase
