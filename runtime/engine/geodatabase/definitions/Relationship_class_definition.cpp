/*
 * Keeps the description of a relationship class in step with the tables it links. Beyond storing
 * settings, it merges the schema of the class's own relationship table into its fields and
 * indexes, and follows renames of classes and key fields. Renaming a key and checking a field's
 * deletion share key_field, which decides whether a field of a given class is a key there. Whether
 * the class has a relationship table, by cardinality or by having fields, steers both the merge
 * and that decision.
 */
#include "geodatabase/definitions/Relationship_class_definition.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/name_ordering.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// ASCII case folding: a Turkish locale must not make "ID" and "id" differ.
bool same_name(const std::string& a, const std::string& b)
{
    return compare_text_nocase(a, b) == 0;
}

// The name of the last field of the type; empty without one.
std::string last_field_of_type(const std::vector<Field_definition>& fields, Value_type type)
{
    // Searches from the back, whereas object_id_field_name searches from the front; the two differ
    // when several fields share the type.
    const auto found = std::find_if(
        fields.rbegin(), fields.rend(), [&](const Field_definition& field) { return field.type() == type; });
    return found == fields.rend() ? std::string() : found->name();
}

} // namespace

// The cast to a const reference makes the base part a copy, while the strings and lists declared
// here are moved. The scalar members are copied and keep their values in the source. A new member
// has to be added to this list and to the copy assignment by hand; the defaulted copy constructor
// picks it up by itself.
Relationship_class_definition::Relationship_class_definition(Relationship_class_definition&& other) noexcept
    : Item_definition(static_cast<const Item_definition&>(other))
    , origin_class_(std::move(other.origin_class_))
    , origin_primary_(std::move(other.origin_primary_))
    , origin_foreign_(std::move(other.origin_foreign_))
    , destination_class_(std::move(other.destination_class_))
    , destination_primary_(std::move(other.destination_primary_))
    , destination_foreign_(std::move(other.destination_foreign_))
    , forward_path_label_(std::move(other.forward_path_label_))
    , backward_path_label_(std::move(other.backward_path_label_))
    , alias_name_(std::move(other.alias_name_))
    , model_name_(std::move(other.model_name_))
    , notification_(std::move(other.notification_))
    , relationship_rules_(std::move(other.relationship_rules_))
    , cardinality_(other.cardinality_)
    , composite_(other.composite_)
    , attachment_(other.attachment_)
    , fields_(std::move(other.fields_))
    , indexes_(std::move(other.indexes_))
    , field_filtering_enabled_(other.field_filtering_enabled_)
    , filtered_field_names_(std::move(other.filtered_field_names_))
{ }

Relationship_class_definition& Relationship_class_definition::operator=(const Relationship_class_definition& other)
{
    // More than a shortcut: without it, self-assignment would send the current name through
    // set_name and so record it as the previous name.
    if (this == &other)
        return *this;
    set_name(other.name());
    set_dsid(other.dsid());
    origin_class_ = other.origin_class_;
    origin_primary_ = other.origin_primary_;
    origin_foreign_ = other.origin_foreign_;
    destination_class_ = other.destination_class_;
    destination_primary_ = other.destination_primary_;
    destination_foreign_ = other.destination_foreign_;
    forward_path_label_ = other.forward_path_label_;
    backward_path_label_ = other.backward_path_label_;
    alias_name_ = other.alias_name_;
    model_name_ = other.model_name_;
    notification_ = other.notification_;
    relationship_rules_ = other.relationship_rules_;
    cardinality_ = other.cardinality_;
    composite_ = other.composite_;
    attachment_ = other.attachment_;
    fields_ = other.fields_;
    indexes_ = other.indexes_;
    field_filtering_enabled_ = other.field_filtering_enabled_;
    filtered_field_names_ = other.filtered_field_names_;
    return *this;
}

Catalog_values Relationship_class_definition::catalog_values() const
{
    Catalog_values values;
    values.path = "\\" + name();
    // The enum counts from 0, the catalog from 1. A many-to-many class without fields gives
    // subtype_1 = 3 and subtype_2 = 0: having a relationship table does not by itself make it
    // attributed.
    values.subtype_1 = static_cast<std::int32_t>(cardinality_) + 1;
    values.subtype_2 = fields_.empty() ? 0 : 1;
    values.properties = 1;
    return values;
}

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

void Relationship_class_definition::set_path_labels(std::string forward, std::string backward)
{
    forward_path_label_ = std::move(forward);
    backward_path_label_ = std::move(backward);
}

void Relationship_class_definition::set_field_filtering(bool enabled, std::string names)
{
    field_filtering_enabled_ = enabled;
    // Replaces the whole Stored_content, so a markup flag left from reading a document cannot
    // stick to the new plain text. The names are stored even when enabled is false.
    filtered_field_names_ = { std::move(names), false };
}

std::string Relationship_class_definition::object_id_field_name() const
{
    const auto found = std::find_if(fields_.begin(), fields_.end(),
        [](const Field_definition& field) { return field.type() == Value_type::object_id; });
    return found == fields_.end() ? std::string() : found->name();
}

void Relationship_class_definition::adopt_table_schema(
    std::vector<Field_definition> table_fields, std::vector<Index_definition> table_indexes)
{
    // Has to be asked before fields_ is moved away, because a class that is not many-to-many has a
    // relationship table just as long as fields_ is not empty.
    if (!has_relationship_table())
        return;
    std::vector<Field_definition> own = std::move(fields_);
    fields_ = std::move(table_fields);
    // The table decides which fields exist and in what order; the definition's own fields replace
    // matches in place. Table fields OBJECTID, RID, note with own fields NOTE and old give
    // OBJECTID, RID, NOTE: the own description of NOTE wins, and old is dropped because the table
    // lacks it.
    for (const Field_definition& field : own) {
        const auto same = std::find_if(fields_.begin(), fields_.end(),
            [&](const Field_definition& candidate) { return same_name(candidate.name(), field.name()); });
        if (same != fields_.end())
            *same = field;
    }
    // Looked up after the merge, so the types in the definition's own descriptions count where
    // they replaced the table's.
    const std::string object_id = last_field_of_type(fields_, Value_type::object_id);
    const std::string global_id = last_field_of_type(fields_, Value_type::global_id);
    indexes_ = std::move(table_indexes);
    indexes_.erase(std::remove_if(indexes_.begin(), indexes_.end(),
                       [&](const Index_definition& index) {
                           // Just single-field indexes are dropped: one on OBJECTID goes, one on
                           // OBJECTID and RID stays. The empty checks keep a missing id field from
                           // matching an index entry whose name is empty.
                           return index.field_names.size() == 1
                               && ((!object_id.empty() && same_name(index.field_names[0], object_id))
                                   || (!global_id.empty() && same_name(index.field_names[0], global_id)));
                       }),
        indexes_.end());
}

void Relationship_class_definition::rename_class(const std::string& old_name, const std::string& new_name)
{
    // The origin is tested first. When a class is related to itself, both sides match and this
    // call changes the origin name alone.
    if (same_name(origin_class_, old_name))
        origin_class_ = new_name;
    else if (same_name(destination_class_, old_name))
        destination_class_ = new_name;
}

// Returns a pointer to member instead of the key's text, so this const lookup can serve both
// callers: check_key_field_deletion tests it for null, and rename_key_field writes through it.
std::string Relationship_class_definition::*Relationship_class_definition::key_field(
    const std::string& class_name, const std::string& field_name) const
{
    // The origin side answers first, for its primary key only.
    if (same_name(class_name, origin_class_))
        return same_name(field_name, origin_primary_) ? &Relationship_class_definition::origin_primary_ : nullptr;
    // Reached when the class is not the origin. A class on both sides has been answered above, so
    // its destination keys are not considered.
    if (!same_name(class_name, destination_class_))
        return nullptr;
    if (same_name(field_name, destination_primary_))
        return &Relationship_class_definition::destination_primary_;
    // Without a relationship table the destination rows carry the origin's
    // foreign key themselves.
    if (cardinality_ != Relationship_cardinality::many_to_many && fields_.empty()
        && same_name(field_name, origin_foreign_))
        return &Relationship_class_definition::origin_foreign_;
    // Example: origin Parcel with key id, destination Building with parcel_id as the origin's
    // foreign key. For one-to-many without fields, Building.parcel_id yields origin_foreign_. For
    // many-to-many, or once the class has fields, it ends here with null, because that key then
    // belongs to the relationship table.
    return nullptr;
}

bool Relationship_class_definition::rename_key_field(
    const std::string& class_name, const std::string& old_field_name, const std::string& new_field_name)
{
    // The lookup uses the old name, so it has to happen before the key is overwritten. On null the
    // definition stays unchanged.
    std::string Relationship_class_definition::*key = key_field(class_name, old_field_name);
    if (key == nullptr)
        return false;
    this->*key = new_field_name;
    return true;
}

void Relationship_class_definition::check_key_field_deletion(
    const std::string& class_name, const std::string& field_name) const
{
    // The message repeats the class and field names as the caller spelled them, which may differ
    // in letter case from the stored ones.
    if (key_field(class_name, field_name) != nullptr)
        raise<Relationship_class_key_exception>(class_name + "." + field_name);
}

} // namespace Vexa_runtimecore::Geodatabase
