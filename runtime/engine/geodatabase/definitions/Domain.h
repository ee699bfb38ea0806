#pragma once

#include "geodatabase/definitions/Item_definition.h"
#include "geodatabase/values/Value_type.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

class Row_value;

// How an edit that merges two features sets the merged feature's value.
enum class Merge_policy : std::int32_t { sum_values = 0, area_weighted = 1, default_value = 2 };
// How an edit that splits a feature sets the parts' values.
enum class Split_policy : std::int32_t { geometry_ratio = 0, duplicate = 1, default_value = 2 };

// An attribute domain: the values a field of field_type may take. The two
// kinds, coded values (item type 5) and ranges (item type 4), are catalog
// items held in shared ownership; the database's domain cache finds them by
// name while somebody holds them.
class Domain : public Item_definition
{
public:
    Catalog_values catalog_values() const override;

    // Raises Common::Sqlite_mismatch_exception when the value's type is not
    // field_type.
    virtual bool contains_value(const Row_value& value) const = 0;
    // The description and field type; the kinds add their values. The name
    // and both policies are never copied.
    virtual void copy_from(const Domain& other);

    Value_type field_type() const { return field_type_; }
    Merge_policy merge_policy() const { return merge_policy_; }
    void set_merge_policy(Merge_policy policy) { merge_policy_ = policy; }
    Split_policy split_policy() const { return split_policy_; }
    void set_split_policy(Split_policy policy) { split_policy_ = policy; }
    const std::string& description() const { return description_; }
    void set_description(std::string description) { description_ = std::move(description); }

protected:
    // Type none; what read_xml fills.
    Domain() = default;
    Domain(const std::string& name, Value_type field_type);

    // The root start tag and the elements both kinds share, DomainName to
    // Owner.
    void write_common_elements(Xml_item_writer& writer, std::string_view root, bool with_namespaces) const;
    // From the root (bare or "typens:" prefixed) through Owner; the reader
    // then stands on the element after Owner, inside the root.
    void read_common_elements(Xml_item_reader& reader, std::string_view root);

    void set_field_type(Value_type type) { field_type_ = type; }

private:
    Value_type field_type_ = Value_type::none;
    Merge_policy merge_policy_ = Merge_policy::default_value;
    Split_policy split_policy_ = Split_policy::default_value;
    std::string description_;
};

} // namespace Vexa_runtimecore::Geodatabase
