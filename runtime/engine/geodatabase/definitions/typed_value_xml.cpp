/*
 * Writes a Row_value as one XML element that names its type, and reads such an element back.
 * Writing looks up the xs: name of the value type and then formats the text by that same type;
 * reading picks the conversion from the xsi:type attribute. An untyped null takes its own path,
 * with xsi:nil in place of a type and no text.
 */
#include "geodatabase/definitions/typed_value_xml.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/values/Row_value.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// A null result marks a type without a typed form, which write_typed_value turns into an
// exception. A type added here also needs a case in that function's second switch, whose default
// reads the value as a string.
const char* typed_form(Value_type type)
{
    switch (type) {
    case Value_type::int16:
        return "xs:short";
    case Value_type::int32:
        return "xs:int";
    case Value_type::int64:
        return "xs:long";
    case Value_type::float32:
        return "xs:float";
    case Value_type::float64:
        return "xs:double";
    case Value_type::date:
        return "xs:dateTime";
    case Value_type::string:
        return "xs:string";
    default:
        return nullptr;
    }
}

} // namespace

void write_typed_value(Xml_item_writer& writer, std::string_view element_name, const Row_value& value)
{
    // Handled ahead of the look-up, since typed_form has no entry for none and the value would be
    // refused as unsupported.
    if (value.type() == Value_type::none) {
        writer.begin_element(element_name);
        writer.write_attribute("xsi:nil", "true");
        writer.close_empty_element();
        return;
    }
    const char* form = typed_form(value.type());
    // Tested before the element is begun, so an unsupported type leaves no partial markup behind.
    if (form == nullptr)
        raise<Default_value_not_supported_exception>();
    writer.begin_element(element_name);
    writer.write_attribute("xsi:type", form);
    writer.close_start_tag();
    switch (value.type()) {
    case Value_type::int16:
        writer.write_int(value.get_int16());
        break;
    case Value_type::int32:
        writer.write_int(value.get_int32());
        break;
    case Value_type::int64:
        writer.write_int64(value.get_int64());
        break;
    case Value_type::float32:
        writer.write_float(value.get_float());
        break;
    case Value_type::float64:
        writer.write_double(value.get_double());
        break;
    case Value_type::date:
        writer.write_escaped_text(value.get_date().to_iso_string(false));
        break;
    // Only strings arrive here: the other types with a form have their own case, and those without
    // one have already raised.
    default:
        writer.write_escaped_text(value.get_string());
        break;
    }
    writer.write_end_element(element_name);
}

Row_value read_typed_value(const Xml_item_reader& reader)
{
    const std::string type = reader.read_attribute("xsi:type");
    // The type is looked at first, so an element with both attributes is converted by its type.
    // Without a type, only the exact word "true" is taken as null; "1" raises.
    if (type.empty()) {
        if (reader.read_attribute("xsi:nil") != "true")
            raise<Bad_xml_exception>();
        return Row_value();
    }
    // The cast keeps the low 16 bits, so the text 65537 gives 1.
    if (type == "xs:short")
        return Row_value(static_cast<std::int16_t>(reader.text_as_int()));
    if (type == "xs:int")
        return Row_value(reader.text_as_int());
    if (type == "xs:long")
        return Row_value(reader.text_as_int64());
    if (type == "xs:float")
        return Row_value(reader.text_as_float());
    if (type == "xs:double")
        return Row_value(reader.text_as_double());
    if (type == "xs:string")
        return Row_value(reader.text());
    if (type == "xs:dateTime")
        return Row_value(Common::Date_time::from_iso_string(reader.text()));
    raise<Bad_xml_exception>();
}

void write_time_stamp(Xml_item_writer& writer, Common::Date_time date)
{
    writer.begin_element("TimeStamp");
    writer.write_attribute("xsi:type", "xs:dateTime");
    writer.close_start_tag();
    // Passing true rounds up to a whole second; write_typed_value passes false for its dates.
    writer.write_escaped_text(date.to_iso_string(true));
    writer.write_end_element("TimeStamp");
}

} // namespace Vexa_runtimecore::Geodatabase
