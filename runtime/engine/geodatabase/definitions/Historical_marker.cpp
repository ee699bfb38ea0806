#include "geodatabase/definitions/Historical_marker.h"

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/definitions/value_element.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/values/Row_value.h"

namespace Vexa_runtimecore::Geodatabase {

void Historical_marker::write_xml(Xml_item_writer& writer, bool is_root) const
{
    start_typed_item(writer, "GPHistoricalMarker", "typens:GPHistoricalMarker", is_root);
    writer.element("Name", name());
    writer.start_tag("TimeStamp");
    writer.attribute("xsi:type", "xs:dateTime");
    writer.end_start_tag();
    writer.text(time_stamp_.to_iso_string(false) + "Z");
    writer.end_tag("TimeStamp");
    writer.end_tag("GPHistoricalMarker");
}

void Historical_marker::read_xml(Xml_item_reader& reader)
{
    if (reader.name() != "GPHistoricalMarker" && reader.name() != "typens:GPHistoricalMarker")
        raise<Bad_xml_exception>();
    if (!reader.has_content() || !reader.enter())
        raise<Bad_xml_exception>();
    set_name(parse_identifier_list(reader.read_string("Name")));
    if (!reader.on_element())
        raise<Bad_xml_exception>();
    // The type check of a field value: null and other types fail as they do
    // for a row's values.
    time_stamp_ = read_value_element(reader).get_date();
    reader.leave();
}

} // namespace Vexa_runtimecore::Geodatabase
