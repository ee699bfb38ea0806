/*
 * Stores a marker as a typed root element with its name followed by its time stamp, and reads the
 * two back in that order.
 */
#include "geodatabase/definitions/Historical_marker.h"

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/definitions/typed_value_xml.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/values/Row_value.h"

namespace Vexa_runtimecore::Geodatabase {

void Historical_marker::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    start_typed_item(writer, "GPHistoricalMarker", "typens:GPHistoricalMarker", with_namespaces);
    write_text_element(writer, "Name", name());
    write_time_stamp(writer, time_stamp_);
    writer.write_end_element("GPHistoricalMarker");
}

void Historical_marker::read_xml(Xml_item_reader& reader)
{
    if (!is_root_element(reader, "GPHistoricalMarker") || !reader.enter_element())
        raise<Bad_xml_exception>();
    // Inherited set_name moves the current name to previous_name_, so stored_name() gives the name
    // just read only if the marker had none before. The name is already replaced when a bad time
    // stamp raises; time_stamp_ then keeps its old value.
    set_name(parse_identifier_list(reader.read_string_element("Name", true)));
    // The type check of a field value: null and other types fail as they do
    // for a row's values.
    time_stamp_ = read_typed_value(reader).get_date();
    reader.leave_element();
}

} // namespace Vexa_runtimecore::Geodatabase
