#pragma once

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Index_definition.h"
#include "geodatabase/definitions/Item_definition.h"
#include "geometry/model/Envelope.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// How add_field treats a field whose name exists: refuse, replace, or accept
// an equal one silently.
enum class Add_field_mode : int { fail = 0, replace = 1, keep_equal = 2 };

// The schema of one table or feature class (item type 2): fields, indexes,
// subtypes, editor tracking, extent and the flags, plus what only its
// catalog XML carries ("DEFeatureClassInfo" / "DETableInfo"). Every schema
// change first checks that the definition is editable.
class Table_definition : public Item_definition
{
public:
    Table_definition() = default;
    // Copies carry everything, the XML-only properties included: a copy
    // written back must not lose them. Only the pending field changes and
    // the previous name start empty; assignment renames through set_name.
    // (The extent is a geometry, copied but never moved, so copies serve
    // moves too.)
    Table_definition(const Table_definition& other);
    Table_definition& operator=(const Table_definition& other);
    ~Table_definition() override = default;

    std::int32_t item_type() const override { return 2; }
    // Reserved names (a table's own view name) raise Reserved_name_exception;
    // the spatial index is named again for the new name.
    void set_name(const std::string& name) override;
    void write_xml(Xml_item_writer& writer, bool with_namespaces) const override;
    void read_xml(Xml_item_reader& reader) override;
    Catalog_values catalog_values() const override;

    bool operator==(const Table_definition& other) const;
    bool operator!=(const Table_definition& other) const { return !(*this == other); }

    // Throws Table_not_editable_exception (message: the name) when not.
    bool check_editable() const;
    bool is_editable() const { return editable_; }
    void set_editable(bool editable) { editable_ = editable; }
    bool is_feature_class() const { return !field_name_of_type(Value_type::geometry).empty(); }

    std::vector<Field_definition> get_fields() const { return fields_; }
    const std::vector<Field_definition>& fields() const { return fields_; }
    // Unquoted, without regard to case; Field_not_found_exception otherwise.
    Field_definition field(const std::string& name) const;
    bool has_field(const std::string& name) const;
    std::string field_name_of_type(Value_type type) const;
    void add_field(const Field_definition& field, Add_field_mode mode);
    void delete_field(const std::string& name);
    // The schema read back from the file, with what only the old fields knew.
    void set_fields(std::vector<Field_definition> fields, std::vector<Index_definition> indexes);
    void validate_subtype_codes() const;

    std::vector<Index_definition> indexes() const { return indexes_; }
    void add_index(Index_definition index);
    void add_index(Index_kind kind, std::string name, std::vector<std::string> field_names);
    std::string spatial_index_name() const;

    void set_editor_tracking(const std::string& creator, const std::string& created_at, const std::string& editor,
        const std::string& edited_at);
    bool has_editor_tracking() const;
    const std::string& creator_field_name() const { return creator_field_; }
    const std::string& created_at_field_name() const { return created_at_field_; }
    const std::string& editor_field_name() const { return editor_field_; }
    const std::string& edited_at_field_name() const { return edited_at_field_; }
    bool is_time_in_utc() const { return time_in_utc_; }

    const std::map<std::int32_t, std::string>& subtypes() const { return subtypes_; }
    void set_subtypes(std::string field_name, std::int32_t default_code, std::map<std::int32_t, std::string> subtypes);
    const std::string& subtype_field_name() const { return subtype_field_; }
    std::int32_t default_subtype_code() const { return default_subtype_code_; }

    const Geometry::Envelope& extent() const { return extent_; }
    void set_extent(const Geometry::Envelope& envelope) { envelope.query_envelope(extent_); }
    // False, and nothing changed, when the envelope lies inside the extent.
    bool grow_extent(const Geometry::Envelope& envelope);

    bool has_attachments() const { return has_attachments_; }
    void set_has_attachments(bool has) { has_attachments_ = has; }
    void set_attachment_base(std::string table_name, std::string key_field_name);
    const std::string& base_table_name() const { return base_table_; }
    const std::string& base_object_id_field_name() const { return base_object_id_field_; }
    // Filled by the first delta query that joins the base table.
    void set_base_object_id_field_name(std::string name) { base_object_id_field_ = std::move(name); }
    const std::string& base_key_field_name() const { return base_key_field_; }

    std::vector<std::string> pending_field_changes() const { return pending_field_changes_; }
    void clear_pending_changes();

    const std::string& alias_name() const { return alias_name_; }
    void set_alias_name(std::string name) { alias_name_ = std::move(name); }
    const std::string& model_name() const { return model_name_; }
    void set_model_name(std::string name) { model_name_ = std::move(name); }
    const std::string& extension_properties() const { return extension_properties_; }
    void set_extension_properties(std::string xml) { extension_properties_ = std::move(xml); }
    const std::vector<std::pair<std::string, std::string>>& controller_memberships() const
    {
        return controller_memberships_;
    }

private:
    // Everything but the pending changes and the Item_definition part.
    void copy_schema(const Table_definition& other);
    std::vector<Field_definition>::iterator find_field(const std::string& name);
    std::vector<Field_definition>::const_iterator find_field(const std::string& name) const;
    std::string generate_index_name(const Index_definition& index) const;
    void read_subtypes(Xml_item_reader& reader);
    void read_subtype_field_info(Xml_item_reader& reader, std::int32_t code, const std::string& field_name);
    void read_feature_class_block(Xml_item_reader& reader, std::size_t geometry_field, std::string& feature_type);

    std::map<std::int32_t, std::string> subtypes_;
    std::vector<Field_definition> fields_;
    std::vector<Index_definition> indexes_;
    std::vector<std::pair<std::string, std::string>> controller_memberships_;
    std::string subtype_field_;
    std::int32_t default_subtype_code_ = 0;
    bool has_attachments_ = false;
    std::string creator_field_;
    std::string created_at_field_;
    std::string editor_field_;
    std::string edited_at_field_;
    bool time_in_utc_ = true;
    std::string extension_properties_;
    std::string alias_name_;
    std::string model_name_;
    bool editable_ = true;
    Geometry::Envelope extent_;
    std::vector<std::string> pending_field_changes_;
    bool field_filtering_present_ = false;
    std::string filtered_field_names_;
    std::string base_table_;
    std::string base_object_id_field_;
    std::string base_key_field_;
};

// The domain names the definition's fields use, overall and per subtype.
std::set<std::string> referenced_domain_names(const Table_definition& definition);

} // namespace Vexa_runtimecore::Geodatabase
