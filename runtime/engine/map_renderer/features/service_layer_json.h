#pragma once

#include "geodatabase/definitions/Domain.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/values/Row_value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Common {
class JSON_object;
class JSON_value;
} // namespace Vexa_runtimecore::Common

// How a service layer's JSON becomes a table definition: its capabilities,
// its fields with their domains, its template defaults, and the checks of
// its subtypes, relationships and edit fields.
namespace Vexa_runtimecore::Map_renderer {

// The comma-separated words of "capabilities" (case ignored, no trimming)
// as bits; "editing" alone stands for create, update and delete.
std::int32_t parse_capabilities(const std::string& text);

// A JSON value as a field value of the type: null for null, the JSON
// family's exceptions for a value of another kind, "Invalid JSON." for a
// type outside 1 to 14, Not_implemented_exception for blobs, geometries
// and rasters, std::runtime_error "invalid uuid string" for bad GUID text.
Geodatabase::Row_value json_to_value(const Common::JSON_value& value, Geodatabase::Value_type type);
// Text in the form guid_to_text writes, braces and dashes optional.
Geodatabase::Guid parse_guid(const std::string& text);

// Adds the layer's "fields" (less geometry fields), "templates" defaults and
// "editFieldsInfo" names to the definition, after checking "types" and
// "relationships"; answers the domains the fields carry, in field order.
// A field named object_id_field of an integer type becomes the object id.
std::vector<std::shared_ptr<Geodatabase::Domain>> read_layer_fields(
    const Common::JSON_object& layer, const std::string& object_id_field, Geodatabase::Table_definition& definition);
// The editor-tracking names of "editFieldsInfo", when present.
void read_edit_fields(const Common::JSON_object& layer, Geodatabase::Table_definition& definition);

// Whether the object has a member of that name (null members included).
bool has_member(const Common::JSON_object& object, const std::string& name);

} // namespace Vexa_runtimecore::Map_renderer
