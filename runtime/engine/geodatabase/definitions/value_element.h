#pragma once

#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Row_value;
class Xml_item_reader;
class Xml_item_writer;

// A field value as an element named name with its "xsi:type": "xs:short",
// "xs:int", "xs:long", "xs:float", "xs:double", "xs:string" or
// "xs:dateTime". Other value types raise Default_value_not_supported_exception.
void write_value_element(Xml_item_writer& writer, const std::string& name, const Row_value& value);
// The current element's value by its "xsi:type" (Bad_xml_exception for
// another type or text that is not its number); the reader then stands on
// the next sibling.
Row_value read_value_element(Xml_item_reader& reader);

} // namespace Vexa_runtimecore::Geodatabase
