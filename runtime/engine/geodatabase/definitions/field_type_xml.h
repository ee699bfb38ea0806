#pragma once

#include "geodatabase/values/Value_type.h"

#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_writer;

// The item-XML names of the field types, "vexaFieldTypeSmallInteger" (int16)
// to "vexaFieldTypeXML" (xml). A name matches only exactly; unknown names and
// types without a name (none) raise Bad_xml_exception.
Value_type field_type_from_xml(std::string_view name);
// The name as element text; the caller writes the element around it.
void write_field_type(Xml_item_writer& writer, Value_type type);

} // namespace Vexa_runtimecore::Geodatabase
