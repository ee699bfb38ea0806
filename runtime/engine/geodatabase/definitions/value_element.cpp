/*
 * Writes a field value as an XML element with its xsi:type, and reads one back while moving the
 * reader forward. On writing, each value becomes text first and a single helper emits the element.
 * On reading, type and text are taken from the current element, numbers are parsed strictly, and
 * only then does the reader advance.
 */
#include "geodatabase/definitions/value_element.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/values/Row_value.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

void write_typed(Xml_item_writer& writer, const std::string& name, const char* type, const std::string& text)
{
    writer.start_tag(name);
    writer.attribute("xsi:type", type);
    writer.end_start_tag();
    writer.text(text);
    writer.end_tag(name);
}

template <typename Integer>
Integer parse_integer(const std::string& text)
{
    Integer value {};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts no leading space or plus sign and reports values outside Integer's range,
    // so "32768" as xs:short raises instead of wrapping. The pointer test refuses trailing
    // characters: "12a" stops at the a.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        raise<Bad_xml_exception>();
    return value;
}

double parse_double(const std::string& text)
{
    // Created on the first call and kept for the life of the process. With it strtod_l reads "."
    // as the decimal point whatever locale the process has set.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, c_locale);
    // Parsing stops at the first unusable character, so "1.5x" leaves end on the x and raises.
    // Empty text needs its own test, because end then already points at the terminator.
    if (text.empty() || *end != '\0')
        raise<Bad_xml_exception>();
    return value;
}

} // namespace

void write_value_element(Xml_item_writer& writer, const std::string& name, const Row_value& value)
{
    switch (value.type()) {
    case Value_type::int16:
        write_typed(writer, name, "xs:short", std::to_string(value.get_int16()));
        return;
    case Value_type::int32:
        write_typed(writer, name, "xs:int", std::to_string(value.get_int32()));
        return;
    case Value_type::int64:
        write_typed(writer, name, "xs:long", std::to_string(value.get_int64()));
        return;
    // The float widens to double without loss; read_value_element parses a double and narrows it
    // back.
    case Value_type::float32:
        write_typed(writer, name, "xs:float", format_double_17g(value.get_float()));
        return;
    case Value_type::float64:
        write_typed(writer, name, "xs:double", format_double_17g(value.get_double()));
        return;
    case Value_type::date:
        write_typed(writer, name, "xs:dateTime", value.get_date().to_iso_string(false));
        return;
    case Value_type::string:
        write_typed(writer, name, "xs:string", value.get_string());
        return;
    // A value of type none also ends here, as this form has no xsi:nil variant. Nothing has been
    // written at this point.
    default:
        raise<Default_value_not_supported_exception>();
    }
}

Row_value read_value_element(Xml_item_reader& reader)
{
    const std::string type = reader.attribute("xsi:type");
    const std::string text = reader.text();
    Row_value value;
    if (type == "xs:short")
        value = Row_value(parse_integer<std::int16_t>(text));
    else if (type == "xs:int")
        value = Row_value(parse_integer<std::int32_t>(text));
    else if (type == "xs:long")
        value = Row_value(parse_integer<std::int64_t>(text));
    else if (type == "xs:float")
        value = Row_value(static_cast<float>(parse_double(text)));
    else if (type == "xs:double")
        value = Row_value(parse_double(text));
    else if (type == "xs:string")
        value = Row_value(text);
    else if (type == "xs:dateTime")
        value = Row_value(Common::Date_time::from_iso_string(text));
    else
        raise<Bad_xml_exception>();
    // Reached only once a value was parsed; a bad type or number raises before this step.
    reader.next();
    return value;
}

} // namespace Vexa_runtimecore::Geodatabase
