/*
 * Keeps one field's settings consistent while they are set, copied, matched, merged and turned
 * into XML. The setters convert a default to type_, and write_xml and read_xml choose a default's
 * form by type_, so the type has to be known before a default. Three operations treat open values
 * differently: operator== lets a length of 0 or an empty alias match, copy assignment keeps the
 * target's alias over an empty one, and update_from does so for a length of 0 but not for an
 * alias. The XML carries no length, subtype settings or geometry details, so read_xml leaves those
 * members as they were.
 */
#include "geodatabase/definitions/Field_definition.h"

#include "common/errors/Sqlite_exception.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/field_type_xml.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/definitions/ole_date.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Shared by the constructor and set_nullable, so both apply the nullability rule to the same
// types.
bool is_id_type(Value_type type)
{
    return type == Value_type::object_id || type == Value_type::global_id;
}

// Text with no number at its start raises Bad_xml_exception; characters after a number are
// ignored, so "2.5 x" gives 2.5.
double parse_double(const std::string& text)
{
    // A fixed "C" locale keeps the decimal separator a point whatever locale the process has set.
    // It is created once, on the first call, and kept for the life of the process.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, c_locale);
    if (text.empty() || end == text.c_str())
        raise<Bad_xml_exception>();
    return value;
}

// A stored number truncated into an integer type; one the type cannot hold
// (or NaN) is a mismatch, not a wrapped or undefined value.
template <typename Integer>
Integer truncate_checked(double value)
{
    // Truncation comes before the range test, so for int16 32767.9 becomes 32767 and passes, while
    // 32768 raises. The upper bound is written as -min because that is a power of two and exact in
    // a double; the int64 maximum would round up to 2^63 and let 2^63 through. The negated
    // condition also catches NaN, for which both comparisons are false.
    const double truncated = std::trunc(value);
    if (!(truncated >= static_cast<double>(std::numeric_limits<Integer>::min())
            && truncated < -static_cast<double>(std::numeric_limits<Integer>::min())))
        raise<Common::Sqlite_mismatch_exception>();
    return static_cast<Integer>(truncated);
}

// Turns the one number form of the XML back into a value of the field's type. Types without a
// numeric default, strings included, raise a mismatch.
Row_value numeric_default(Value_type type, double value)
{
    switch (type) {
    case Value_type::int16:
        return Row_value(truncate_checked<std::int16_t>(value));
    case Value_type::int32:
        return Row_value(truncate_checked<std::int32_t>(value));
    case Value_type::int64:
        return Row_value(truncate_checked<std::int64_t>(value));
    case Value_type::float32:
        // Finite values beyond float's range are refused before the cast, whose result would be
        // undefined; infinities and NaN pass through.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
            raise<Common::Sqlite_mismatch_exception>();
        return Row_value(static_cast<float>(value));
    case Value_type::float64:
        return Row_value(value);
    case Value_type::date:
        return Row_value(Common::Date_time(ole_date_to_milliseconds(value)));
    default:
        raise<Common::Sqlite_mismatch_exception>();
    }
}

// Having no default differs from having one, whatever its value; values are compared just when
// both sides have one.
bool defaults_equal(const std::optional<Row_value>& a, const std::optional<Row_value>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || *a == *b;
}

} // namespace

Field_definition::Field_definition(std::string name, Value_type type, std::int32_t length)
    : name_(std::move(name))
    , type_(type)
    , length_(length)
    , nullable_(!is_id_type(type))
    , editable_(!is_id_type(type))
    , deletable_(type != Value_type::object_id)
{ }

Field_definition::Field_definition(std::string name, std::string alias, Value_type type, std::int32_t length)
    : Field_definition(std::move(name), type, length)
{
    alias_ = std::move(alias);
}

// Starts from a default field instead of the constructor that looks at the type, so editable_ and
// deletable_ stay true even for an id type.
Field_definition Field_definition::not_nullable(std::string name, Value_type type, std::int32_t length)
{
    Field_definition field;
    field.name_ = std::move(name);
    field.type_ = type;
    field.length_ = length;
    field.nullable_ = false;
    return field;
}

Field_definition Field_definition::geometry(std::string name, std::int32_t geometry_type, std::int32_t wkid)
{
    Field_definition field(std::move(name), Value_type::geometry, 0);
    field.geometry_type_ = geometry_type;
    field.spatial_ref_ = Spatial_ref::from_wkid(wkid);
    return field;
}

Field_definition Field_definition::geometry(std::string name, std::int32_t geometry_type, const std::string& text)
{
    Field_definition field(std::move(name), Value_type::geometry, 0);
    field.geometry_type_ = geometry_type;
    field.spatial_ref_ = Spatial_ref::from_text(text);
    return field;
}

// Copies the alias as it is, even when empty, unlike the assignment below. The Spatial_ref is held
// by shared pointer, so the copy and its source share one object.
Field_definition::Field_definition(const Field_definition& other) = default;

Field_definition& Field_definition::operator=(const Field_definition& other)
{
    if (this == &other)
        return *this;
    // The alias is picked before the move overwrites alias_. With target alias "Road" and an empty
    // source alias, "Road" survives while everything else comes from the source.
    std::string alias = other.alias_.empty() ? alias_ : other.alias_;
    // Copying into a local first means that a failed copy leaves the target unchanged; the line
    // after it uses the move assignment, so it does not call this operator again.
    Field_definition copy(other);
    *this = std::move(copy);
    alias_ = std::move(alias);
    return *this;
}

void Field_definition::set_nullable(bool nullable)
{
    if (nullable && is_id_type(type_))
        raise<Id_field_not_nullable_exception>();
    nullable_ = nullable;
}

Row_value Field_definition::default_value() const
{
    return default_value_ ? *default_value_ : Row_value();
}

void Field_definition::set_default_value(const Row_value& value)
{
    // A conversion that raises leaves the earlier default in place.
    default_value_ = value.convert_to(type_);
}

std::string Field_definition::subtype_domain(std::int32_t code) const
{
    const auto found = subtype_domains_.find(code);
    // A code without an entry and one stored with an empty name read the same.
    return found == subtype_domains_.end() ? std::string() : found->second;
}

void Field_definition::set_subtype_domain(std::int32_t code, std::string name)
{
    subtype_domains_[code] = std::move(name);
}

// Does not fall back to the field's overall default; a caller that wants that has to ask
// default_value() itself.
Row_value Field_definition::subtype_default(std::int32_t code) const
{
    const auto found = subtype_defaults_.find(code);
    return found == subtype_defaults_.end() ? Row_value() : found->second;
}

void Field_definition::set_subtype_default(std::int32_t code, const Row_value& value)
{
    subtype_defaults_.insert_or_assign(code, value.convert_to(type_));
}

std::vector<std::int32_t> Field_definition::subtype_codes() const
{
    // Codes that have a subtype default but no subtype domain are not listed.
    std::vector<std::int32_t> codes;
    for (const auto& entry : subtype_domains_)
        codes.push_back(entry.first);
    return codes;
}

std::shared_ptr<Geometry::Spatial_reference> Field_definition::spatial_reference() const
{
    return spatial_ref_ ? spatial_ref_->spatial_reference() : nullptr;
}

std::string Field_definition::spatial_reference_text() const
{
    return spatial_ref_ ? spatial_ref_->wkt : std::string();
}

void Field_definition::read_spatial_reference(Xml_item_reader& reader)
{
    spatial_ref_ = Spatial_ref::read_spatial_reference(reader);
    reader.next_element();
}

// Because open values match anything, equality is not transitive: length 0 equals both 50 and 100,
// which differ from each other. The source name and spatial index kind are not compared.
bool Field_definition::operator==(const Field_definition& other) const
{
    if (!equal_nocase(name_, other.name_) || type_ != other.type_)
        return false;
    if (length_ != other.length_ && length_ != 0 && other.length_ != 0)
        return false;
    if (nullable_ != other.nullable_ || editable_ != other.editable_ || deletable_ != other.deletable_)
        return false;
    // Subtype domain names are compared exactly, case included, unlike the field's own domain
    // name.
    if (!equal_nocase(domain_name_, other.domain_name_) || subtype_domains_ != other.subtype_domains_)
        return false;
    if (!defaults_equal(default_value_, other.default_value_) || subtype_defaults_ != other.subtype_defaults_)
        return false;
    // Coordinate systems can differ just when both sides have a spatial reference; a missing one
    // matches any other.
    if (spatial_ref_ && other.spatial_ref_ && spatial_ref_->effective_wkid() != other.spatial_ref_->effective_wkid())
        return false;
    if (geometry_type_ != other.geometry_type_ || has_z_ != other.has_z_ || has_m_ != other.has_m_
        || domain_fixed_ != other.domain_fixed_)
        return false;
    if (!alias_.empty() && !other.alias_.empty() && !equal_nocase(alias_, other.alias_))
        return false;
    return equal_nocase(model_name_, other.model_name_);
}

void Field_definition::update_from(const Field_definition& other)
{
    // Names that differ by more than case are replaced outright. Otherwise the other spelling wins
    // if it has a lower-case ASCII letter: "ROADNAME" becomes "RoadName", but "RoadName" is not
    // turned into "ROADNAME".
    if (!equal_nocase(name_, other.name_)) {
        name_ = other.name_;
    } else {
        // A database that reports names in upper case must not lose the
        // mixed case the catalog knew.
        for (char c : other.name_) {
            if (c >= 'a' && c <= 'z') {
                name_ = other.name_;
                break;
            }
        }
    }
    alias_ = other.alias_;
    model_name_ = other.model_name_;
    type_ = other.type_;
    nullable_ = other.nullable_;
    editable_ = other.editable_;
    deletable_ = other.deletable_;
    domain_name_ = other.domain_name_;
    subtype_domains_ = other.subtype_domains_;
    domain_fixed_ = other.domain_fixed_;
    default_value_ = other.default_value_;
    subtype_defaults_ = other.subtype_defaults_;
    if (other.length_ > 0)
        length_ = other.length_;
    // Tests the type just taken from other, so the assignment above must come first. For other
    // types the geometry members keep their values.
    if (type_ == Value_type::geometry) {
        spatial_ref_ = other.spatial_ref_;
        geometry_type_ = other.geometry_type_;
        has_z_ = other.has_z_;
        has_m_ = other.has_m_;
    }
}

// The element order is a contract with read_xml, which needs Name first, then FieldType ahead of
// the default, and IsNullable ahead of the remaining flags.
void Field_definition::write_xml(Xml_item_writer& writer, bool is_root) const
{
    const char* tag = is_root ? "typens:GPFieldInfoEx" : "GPFieldInfoEx";
    writer.begin_element(tag);
    if (is_root)
        write_root_namespaces(writer);
    writer.write_attribute("xsi:type", "typens:GPFieldInfoEx");
    writer.close_start_tag();
    write_text_element(writer, "Name", normalize_identifier(name_));
    write_text_element(writer, "Alias", alias_);
    write_text_element(writer, "ModelName", model_name_);
    if (!domain_name_.empty())
        write_text_element(writer, "DomainName", domain_name_);
    writer.begin_element("FieldType");
    writer.close_start_tag();
    write_field_type(writer, type_);
    writer.write_end_element("FieldType");
    if (default_value_) {
        // Numbers and dates share DefaultValueNumeric, so the element alone does not tell them
        // apart; the reader relies on FieldType. Types outside these cases raise once the earlier
        // elements have already gone to the writer.
        switch (type_) {
        case Value_type::int16:
        case Value_type::int32:
        case Value_type::int64:
        case Value_type::float32:
        case Value_type::float64: {
            default_value_->check_type(type_);
            double number = 0;
            if (type_ == Value_type::int16)
                number = default_value_->get_int16();
            else if (type_ == Value_type::int32)
                number = default_value_->get_int32();
            else if (type_ == Value_type::int64)
                number = static_cast<double>(default_value_->get_int64());
            else if (type_ == Value_type::float32)
                number = default_value_->get_float();
            else
                number = default_value_->get_double();
            write_double_element(writer, "DefaultValueNumeric", number);
            break;
        }
        case Value_type::date:
            default_value_->check_type(type_);
            write_double_element(
                writer, "DefaultValueNumeric", milliseconds_to_ole_date(default_value_->get_date().milliseconds()));
            break;
        case Value_type::string:
            default_value_->check_type(type_);
            write_text_element(writer, "DefaultValueString", default_value_->get_string());
            break;
        default:
            raise<Default_value_not_supported_exception>();
        }
    }
    write_bool_element(writer, "IsNullable", nullable_);
    // These three flags are written just when they differ from a default-constructed field, whose
    // values a reader keeps for absent elements.
    if (domain_fixed_)
        write_bool_element(writer, "DomainFixed", true);
    if (!deletable_)
        write_bool_element(writer, "Required", true);
    if (!editable_)
        write_bool_element(writer, "Editable", false);
    writer.write_end_element(tag);
}

// Expects a freshly constructed field: absent or empty optional elements leave members untouched,
// so old settings would survive in a reused one.
void Field_definition::read_xml(Xml_item_reader& reader)
{
    if (!is_root_element(reader, "GPFieldInfoEx") || !reader.enter_element())
        raise<Bad_xml_exception>();
    name_ = parse_identifier_list(reader.read_string_element("Name", true));
    // Alias, ModelName and DomainName may come in any order, and unknown elements are skipped. An
    // empty element name ends the loop, leaving the FieldType check to fail.
    for (; !reader.element_name().empty() && !reader.is_element("FieldType"); reader.next_element()) {
        const std::string_view element = reader.element_name();
        if (element == "Alias" && reader.has_content())
            alias_ = reader.text();
        else if (element == "ModelName" && reader.has_content())
            model_name_ = reader.text();
        else if (element == "DomainName" && reader.has_content())
            domain_name_ = reader.text();
    }
    // No field type name holds a character that needs an entity: the raw text
    // tells the same type.
    reader.expect_element("FieldType");
    type_ = field_type_from_xml(reader.element_text());
    if (!reader.next_element())
        raise<Bad_xml_exception>();
    for (; !reader.element_name().empty() && !reader.is_element("IsNullable"); reader.next_element()) {
        // type_ decides the meaning of the number: "2.9" becomes 2 for an int32 field, but a day
        // count with a fraction for a date.
        if (reader.is_element("DefaultValueNumeric"))
            default_value_ = numeric_default(type_, parse_double(reader.text()));
        else if (reader.is_element("DefaultValueString"))
            default_value_ = Row_value(reader.text());
    }
    nullable_ = reader.read_bool_element("IsNullable", false);
    // DomainFixed and Required count by their presence and their text is not read, whereas
    // Editable is read as a boolean.
    while (reader.next_element()) {
        if (reader.is_element("Editable"))
            editable_ = reader.text_as_bool();
        else if (reader.is_element("DomainFixed"))
            domain_fixed_ = true;
        else if (reader.is_element("Required"))
            deletable_ = false;
    }
    // Steps out of the field and on to whatever follows it; the result is ignored, as nothing need
    // follow.
    reader.leave_element();
    reader.next_element();
}

} // namespace Vexa_runtimecore::Geodatabase
