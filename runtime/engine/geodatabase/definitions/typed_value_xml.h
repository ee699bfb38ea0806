#pragma once

#include "common/text/Date_time.h"

#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

class Row_value;
class Xml_item_reader;
class Xml_item_writer;

// A single value in item XML: an element whose "xsi:type" says how its text
// reads ("xs:short", "xs:int", "xs:long", "xs:float", "xs:double",
// "xs:string", "xs:dateTime"), or an empty element with xsi:nil="true" for a
// null value without a type. Types without a typed form (guids, ids, blobs,
// geometries, rasters, XML) raise Default_value_not_supported_exception; a
// null value of a typed kind raises Null_value_exception with the element
// already begun.
void write_typed_value(Xml_item_writer& writer, std::string_view element_name, const Row_value& value);
// The current element as a typed value; the reader does not move. An
// "xsi:type" outside the list, or neither it nor xsi:nil="true", is
// Bad_xml_exception; "xs:short" keeps the low 16 bits of a 32-bit reading.
Row_value read_typed_value(const Xml_item_reader& reader);
// <TimeStamp xsi:type="xs:dateTime"> with the moment rounded up to a whole
// second; a moment already on a whole second is written unchanged.
void write_time_stamp(Xml_item_writer& writer, Common::Date_time date);

} // namespace Vexa_runtimecore::Geodatabase
