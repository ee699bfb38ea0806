/*
 * Reads a layer's service JSON into a table definition: fields, domains, template defaults and
 * editor tracking. read_layer_fields drives most of it, passing each entry through read_field and
 * read_domain before adding it, and applies template defaults last because they look fields up by
 * name. json_to_value is the shared converter for domain limits, codes and defaults, always led by
 * the field's type. Failures are raised midway, so a definition may by then hold some of the
 * layer's fields.
 */
#include "map_renderer/features/service_layer_json.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_string.h"
#include "geodatabase/definitions/Coded_value_domain.h"
#include "geodatabase/definitions/Range_domain.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/name_ordering.h"
#include "map_renderer/features/cache_errors.h"
#include "map_renderer/features/cache_names.h"

#include <cmath>
#include <stdexcept>

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;
using Common::JSON_value;
using Gdb::Value_type;

namespace {

// The integer flag only chooses which exception a non-number raises. A double passes this check
// even with the flag set, and the caller's getter then does the conversion.
const Common::JSON_number& as_number(const JSON_value& value, bool integer)
{
    const Common::JSON_value_type kind = value.get_type();
    if (kind != Common::value_int32 && kind != Common::value_int64 && kind != Common::value_double) {
        if (integer)
            throw Common::JSON_object_expecting_integer_type_exception();
        throw Common::JSON_object_expecting_number_type_exception();
    }
    return static_cast<const Common::JSON_number&>(value);
}

const std::string& as_string(const JSON_value& value)
{
    if (value.get_type() != Common::value_string)
        throw Common::JSON_object_expecting_value_string_exception();
    return static_cast<const Common::JSON_string&>(value).value();
}

// Stricter than as_number: a number held as int64 or double raises here, even if its value would
// fit 32 bits.
std::int32_t as_int32(const JSON_value& value)
{
    if (value.get_type() != Common::value_int32)
        throw Common::JSON_object_expecting_value_int32_exception();
    return static_cast<const Common::JSON_number&>(value).get_int32();
}

// The result refers into the object's own tree, so the object has to outlive its use. A missing
// value and one of another type, null included, both end as "Invalid JSON.".
const Common::JSON_array& array_member(const Common::JSON_object& object, const std::string& name)
{
    const std::shared_ptr<JSON_value>& value = object.get_value(name);
    if (!value || value->get_type() != Common::value_array)
        raise_invalid_json();
    return static_cast<const Common::JSON_array&>(*value);
}

const Common::JSON_object& object_element(const Common::JSON_array& array, std::size_t index)
{
    const std::shared_ptr<JSON_value>& value = array.get_value(index);
    if (!value || value->get_type() != Common::value_object)
        raise_invalid_json();
    return static_cast<const Common::JSON_object&>(*value);
}

// Sets the domain's name on the field and returns the domain itself, or null when the type is
// absent or is neither "range" nor "codedValue". The name is set first, so in the null case the
// field still refers to its domain by name.
std::shared_ptr<Gdb::Domain> read_domain(const Common::JSON_object& domain, Gdb::Field_definition& field)
{
    const std::string& name = domain.get_string("name");
    field.set_domain_name(name);
    // The conditional makes a temporary string, which this reference keeps alive to the end of the
    // function.
    const std::string& kind = has_member(domain, "type") ? domain.get_string("type") : std::string();
    if (kind == "range") {
        const Common::JSON_array& range = array_member(domain, "range");
        // Elements after the first two are ignored.
        if (range.size() < 2)
            raise_invalid_json();
        auto made = std::make_shared<Gdb::Range_domain>(name, field.type());
        // The limits take the field's type, not the JSON number's: on a float64 field, [0, 10]
        // becomes two doubles. A JSON null gives a null limit.
        made->set_min_value(json_to_value(*range.get_value(0), field.type()));
        made->set_max_value(json_to_value(*range.get_value(1), field.type()));
        return made;
    }
    if (kind == "codedValue") {
        const Common::JSON_array& codes = array_member(domain, "codedValues");
        auto made = std::make_shared<Gdb::Coded_value_domain>(name, field.type());
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const Common::JSON_object& entry = object_element(codes, i);
            made->add_coded_value(json_to_value(*entry.get_value("code"), field.type()), entry.get_string("name"));
        }
        return made;
    }
    return nullptr;
}

Gdb::Field_definition read_field(const Common::JSON_object& object, Value_type type, const std::string& object_id_field)
{
    const std::string& name = object.get_string("name");
    // The layer names its object id field separately, and that field may be typed as a plain
    // integer. With object_id_field "FID", a field "FID" of type "vexaFieldTypeInteger" becomes
    // object_id, so json_to_value later reads its values as 64-bit. The names must match in case.
    if (name == object_id_field && (type == Value_type::int32 || type == Value_type::int64))
        type = Value_type::object_id;
    const std::int32_t length = has_member(object, "length") ? object.get_int32("length") : 0;
    Gdb::Field_definition field(name, object.get_string("alias"), type, length);
    // A field that does not say it is editable is taken as read-only, whereas a missing "nullable"
    // below leaves the definition's own default.
    if (!has_member(object, "editable") || !object.get_bool("editable"))
        field.set_editable(false);
    if (has_member(object, "nullable"))
        field.set_nullable(object.get_bool("nullable"));
    return field;
}

// Takes defaults from the first template whose prototype has attributes and ignores the templates
// after it, since a field can hold just one default.
void read_template_defaults(const Common::JSON_object& layer, Gdb::Table_definition& definition)
{
    const Common::JSON_array& templates = array_member(layer, "templates");
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const Common::JSON_object& entry = object_element(templates, i);
        if (!has_member(entry, "prototype"))
            continue;
        const std::shared_ptr<Common::JSON_object> prototype = entry.get_object("prototype");
        if (!has_member(*prototype, "attributes"))
            continue;
        const std::shared_ptr<Common::JSON_object> attributes = prototype->get_object("attributes");
        const Common::JSON_children& members = attributes->children();
        for (std::size_t m = 0; m < members.size(); ++m) {
            // Field_not_found_exception (3017) for a field the layer lacks.
            Gdb::Field_definition field = definition.field(std::string(members.key(m)));
            const Gdb::Row_value value = json_to_value(*members.value(m), field.type());
            // A null attribute means no default from the template, so the field stays as it was.
            if (value.is_null())
                continue;
            // field is a copy, so the new default reaches the definition only through the
            // replacing add_field.
            field.set_default_value(value);
            definition.add_field(field, Gdb::Add_field_mode::replace);
        }
        return;
    }
}

// Checks only; nothing read here goes into the definition. "types" may be null or an empty array
// without a type field, but any entry in it requires a non-empty "typeIdField".
void check_subtypes_and_relationships(const Common::JSON_object& layer)
{
    if (has_member(layer, "types") && layer.get_value("types")->get_type() != Common::value_null) {
        const Common::JSON_array& types = array_member(layer, "types");
        const std::string type_field
            = has_member(layer, "typeIdField") ? layer.get_string("typeIdField") : std::string();
        if (types.size() > 0 && type_field.empty())
            raise_cache<Common::Invalid_argument_exception>("Subtype field name is is required for subtypes.");
    }
    // Called for its check alone: a "relationships" member that is not an array raises, null
    // included.
    if (has_member(layer, "relationships"))
        array_member(layer, "relationships");
}

} // namespace

// find gives the member count for a name it does not have. A member whose value is null still
// counts as present.
bool has_member(const Common::JSON_object& object, const std::string& name)
{
    return object.children().find(name) < object.children().size();
}

// Turns a comma-separated list into bits, ignoring case and unknown words. "editing" stands for
// create, update and delete, but only when none of these is named: "Query,Editing" gives 1 | 14 =
// 15, while "Query,Editing,Update" stays at 1 | 4 = 5. Pieces are not trimmed, so " Sync" with its
// leading space matches nothing.
std::int32_t parse_capabilities(const std::string& text)
{
    struct Word
    {
        const char* text;
        std::int32_t bit;
    };
    static constexpr Word words[] { { "query", 1 }, { "create", 2 }, { "update", 4 }, { "delete", 8 },
        { "uploads", 16 }, { "sync", 32 } };
    if (text.empty())
        return 0;
    std::int32_t bits = 0;
    bool editing = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (Gdb::equal_nocase(piece, "editing"))
            editing = true;
        for (const Word& word : words)
            if (Gdb::equal_nocase(piece, word.text))
                bits |= word.bit;
        // After the last piece end equals the text's size, so start passes it and the loop stops.
        // A trailing comma gives one more, empty piece, which matches no word.
        start = end + 1;
    }
    constexpr std::int32_t edits = 2 | 4 | 8;
    if (editing && (bits & edits) == 0)
        bits |= edits;
    return bits;
}

// Bad text raises a plain std::runtime_error, not an exception made by raise_cache, so handlers
// must allow for both.
Gdb::Guid parse_guid(const std::string& text)
{
    const std::optional<Gdb::Guid> guid = Gdb::guid_from_string(text);
    if (!guid)
        throw std::runtime_error("invalid uuid string");
    return *guid;
}

Gdb::Row_value json_to_value(const JSON_value& value, Value_type type)
{
    // Checked before the null test, so a type outside 1 to 14 raises even for a null value.
    const auto code = static_cast<std::int32_t>(type);
    if (code < 1 || code > 14)
        raise_invalid_json();
    // Null is accepted for each type in range, including blob, geometry and raster, which raise
    // for other values.
    if (value.get_type() == Common::value_null)
        return {};
    switch (type) {
    case Value_type::int16:
        return Gdb::Row_value(static_cast<std::int16_t>(as_int32(value)));
    case Value_type::int32:
        return Gdb::Row_value(as_int32(value));
    case Value_type::int64:
    case Value_type::object_id:
        return Gdb::Row_value(as_number(value, true).get_int64());
    case Value_type::guid:
    case Value_type::global_id:
        return Gdb::Row_value(parse_guid(as_string(value)));
    case Value_type::float32:
        return Gdb::Row_value(static_cast<float>(as_number(value, false).get_double()));
    case Value_type::float64:
        return Gdb::Row_value(as_number(value, false).get_double());
    case Value_type::date:
        return Gdb::Row_value(Common::Date_time(as_number(value, true).get_int64()));
    case Value_type::string:
    case Value_type::xml:
        return Gdb::Row_value(as_string(value));
    case Value_type::blob:
        raise_cache<Common::Not_implemented_exception>("Geodatabase::Value_type::blob");
    case Value_type::geometry:
        raise_cache<Common::Not_implemented_exception>("Geodatabase::Value_type::geometry");
    default:
        raise_cache<Common::Not_implemented_exception>("Geodatabase::Value_type::raster");
    }
}

// Adds the layer's fields to the definition and returns the domains made on the way, which the
// definition itself does not receive. Two fields that use the same domain give two entries of the
// same name.
std::vector<std::shared_ptr<Gdb::Domain>> read_layer_fields(
    const Common::JSON_object& layer, const std::string& object_id_field, Gdb::Table_definition& definition)
{
    std::vector<std::shared_ptr<Gdb::Domain>> domains;
    const Common::JSON_array& fields = array_member(layer, "fields");
    // No SQLite table holds more columns than its default limit of 2000;
    // refusing more before reading keeps a hostile list from costing time
    // that grows with its square.
    constexpr std::size_t most_fields = 2000;
    if (fields.size() > most_fields)
        raise_invalid_json();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Common::JSON_object& object = object_element(fields, i);
        const std::optional<Value_type> type = field_type_of_name(object.get_string("type"));
        if (!type)
            raise_invalid_json();
        // Geometry fields stay out of the definition and out of the template defaults' reach.
        if (*type == Value_type::geometry)
            continue;
        Gdb::Field_definition field = read_field(object, *type, object_id_field);
        if (has_member(object, "domain")) {
            const std::shared_ptr<JSON_value>& domain = object.get_value("domain");
            // A null or empty domain object means the field has none. read_domain also writes to
            // field, so it has to run before the field is added.
            if (domain->get_type() == Common::value_object
                && static_cast<const Common::JSON_object&>(*domain).size() > 0)
                if (auto made = read_domain(static_cast<const Common::JSON_object&>(*domain), field))
                    domains.push_back(std::move(made));
        }
        definition.add_field(field, Gdb::Add_field_mode::fail);
    }
    // Runs after the loop because a template may name any field of the layer.
    if (has_member(layer, "templates"))
        read_template_defaults(layer, definition);
    check_subtypes_and_relationships(layer);
    return domains;
}

// Without "editFieldsInfo" the definition is left untouched. With it, all four names are set
// together, and a missing key gives an empty name.
void read_edit_fields(const Common::JSON_object& layer, Gdb::Table_definition& definition)
{
    if (!has_member(layer, "editFieldsInfo"))
        return;
    const std::shared_ptr<Common::JSON_object> info = layer.get_object("editFieldsInfo");
    const auto name = [&](const char* key) { return has_member(*info, key) ? info->get_string(key) : std::string(); };
    definition.set_editor_tracking(
        name("creatorField"), name("creationDateField"), name("editorField"), name("editDateField"));
}

} // namespace Vexa_runtimecore::Map_renderer
