#pragma once

#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/values/Row_value.h"
#include "geodatabase/values/Value_type.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_reader;
class Xml_item_writer;

// One field of a table or feature class: names, type and length, the four
// behaviour flags, domains and defaults overall and per subtype, and for the
// geometry field its type, Z and M, spatial index kind and spatial reference.
// Its item XML is the "GPFieldInfoEx" element.
class Field_definition
{
public:
    Field_definition() = default;
    // Object-id and GlobalID fields are neither nullable nor editable; an
    // object-id field cannot be deleted.
    Field_definition(std::string name, Value_type type, std::int32_t length);
    Field_definition(std::string name, std::string alias, Value_type type, std::int32_t length);
    // The fixed, not nullable columns of the catalog tables.
    static Field_definition not_nullable(std::string name, Value_type type, std::int32_t length);
    // Geometry fields; an id below 1 or the text "undefined" give the unknown
    // coordinate system.
    static Field_definition geometry(std::string name, std::int32_t geometry_type, std::int32_t wkid);
    static Field_definition geometry(std::string name, std::int32_t geometry_type, const std::string& text);

    Field_definition(const Field_definition& other);
    Field_definition(Field_definition&&) noexcept = default;
    // An empty alias on the source leaves the target's alias.
    Field_definition& operator=(const Field_definition& other);
    Field_definition& operator=(Field_definition&&) noexcept = default;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // The column holding the field's values while a rename waits for the
    // table to be rebuilt.
    const std::string& column_name() const { return source_name_.empty() ? name_ : source_name_; }
    void set_source_name(std::string name) { source_name_ = std::move(name); }
    const std::string& alias() const { return alias_; }
    void set_alias(std::string alias) { alias_ = std::move(alias); }
    const std::string& model_name() const { return model_name_; }
    void set_model_name(std::string name) { model_name_ = std::move(name); }
    Value_type type() const { return type_; }
    std::int32_t length() const { return length_; }
    void set_length(std::int32_t length) { length_ = length; }
    bool is_nullable() const { return nullable_; }
    // Raises Id_field_not_nullable_exception for true on an object-id or
    // GlobalID field.
    void set_nullable(bool nullable);
    bool is_editable() const { return editable_; }
    void set_editable(bool editable) { editable_ = editable; }
    bool is_deletable() const { return deletable_; }
    void set_deletable(bool deletable) { deletable_ = deletable; }
    bool is_domain_fixed() const { return domain_fixed_; }
    void set_domain_fixed(bool fixed) { domain_fixed_ = fixed; }
    const std::string& domain_name() const { return domain_name_; }
    void set_domain_name(std::string name) { domain_name_ = std::move(name); }

    // Null when there is none.
    Row_value default_value() const;
    bool has_default_value() const { return default_value_.has_value(); }
    // Converted to the field's type (convert_to).
    void set_default_value(const Row_value& value);
    std::string subtype_domain(std::int32_t code) const;
    void set_subtype_domain(std::int32_t code, std::string name);
    Row_value subtype_default(std::int32_t code) const;
    void set_subtype_default(std::int32_t code, const Row_value& value);
    // The codes with a subtype domain, ascending.
    std::vector<std::int32_t> subtype_codes() const;
    // Forgets every subtype domain and default: a copy of the field that
    // stands outside its table's subtypes.
    void clear_subtype_settings()
    {
        subtype_domains_.clear();
        subtype_defaults_.clear();
    }

    std::int32_t geometry_type() const { return geometry_type_; }
    void set_geometry_type(std::int32_t type) { geometry_type_ = type; }
    bool has_z() const { return has_z_; }
    void set_has_z(bool has_z) { has_z_ = has_z; }
    bool has_m() const { return has_m_; }
    void set_has_m(bool has_m) { has_m_ = has_m; }
    std::uint16_t spatial_index_kind() const { return spatial_index_kind_; }
    void set_spatial_index_kind(std::uint16_t kind) { spatial_index_kind_ = kind; }
    const std::shared_ptr<Spatial_ref>& spatial_ref() const { return spatial_ref_; }
    void set_spatial_ref(std::shared_ptr<Spatial_ref> reference) { spatial_ref_ = std::move(reference); }
    // The engine's spatial reference of the field's coordinate system; null
    // without a spatial reference or for the unknown system.
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference() const;
    // Empty without a spatial reference.
    std::string spatial_reference_text() const;
    void read_spatial_reference(Xml_item_reader& reader);

    // Whether a field being added is the one already there: names, domains
    // and aliases without regard to case, a length or alias of either side
    // left open, spatial references by their effective ids.
    bool operator==(const Field_definition& other) const;
    bool operator!=(const Field_definition& other) const { return !(*this == other); }
    // Takes over what an older definition of the same field knew and the
    // database does not report.
    void update_from(const Field_definition& other);

    void write_xml(Xml_item_writer& writer, bool is_root) const;
    void read_xml(Xml_item_reader& reader);

private:
    std::string name_;
    std::string source_name_;
    Value_type type_ = Value_type::none;
    std::int32_t length_ = 0;
    bool nullable_ = true;
    bool editable_ = true;
    bool deletable_ = true;
    bool domain_fixed_ = false;
    std::string alias_;
    std::string model_name_;
    std::string domain_name_;
    std::optional<Row_value> default_value_;
    std::map<std::int32_t, std::string> subtype_domains_;
    std::map<std::int32_t, Row_value> subtype_defaults_;
    std::shared_ptr<Spatial_ref> spatial_ref_;
    std::int32_t geometry_type_ = 0;
    bool has_z_ = false;
    bool has_m_ = false;
    std::uint16_t spatial_index_kind_ = 1;
};

// The namespace declarations of an item document written on its own.
inline constexpr char xml_schema_instance_namespace[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char xml_schema_namespace[] = "http://www.w3.org/2001/XMLSchema";
inline constexpr char geodatabase_schema_namespace[] = "http://www.vexa.com/schemas/Vexa/10.1";

} // namespace Vexa_runtimecore::Geodatabase
