#pragma once

#include "geodatabase/values/Value_type.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

// The item-XML names of the field types ("vexaFieldTypeSmallInteger" for
// int16 .. "vexaFieldTypeXML" for xml); none and unknown names raise
// Bad_xml_exception.
std::string field_type_xml_name(Value_type type);
Value_type field_type_from_xml_name(const std::string& name);

} // namespace Vexa_runtimecore::Geodatabase
