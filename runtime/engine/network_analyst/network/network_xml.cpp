/*
 * Holds the XML building blocks that the parts of a network definition share: typed start tags,
 * nil elements, property sets and attribute values, with readers that undo the writers. Types
 * travel in the xsi:type attribute, and the readers choose the conversion by it. Malformed input
 * raises Bad_xml_exception, so callers get either a usable value or an exception.
 */
#include "network_analyst/network/network_xml.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

// The type is the element's own name with a prefix: NetworkDirections gets
// typens:NetworkDirections. The caller writes the end tag.
void start_structure(Xml_item_writer& writer, std::string_view name)
{
    typed_start(writer, name, std::string("typens:").append(name));
}

// The type is built from the item's name and not the list's: FieldMappings with
// DirectionsFieldMapping gets typens:ArrayOfDirectionsFieldMapping.
void start_list(Xml_item_writer& writer, std::string_view list, std::string_view item)
{
    typed_start(writer, list, std::string("typens:ArrayOf").append(item));
}

// The element is closed here, so the caller must not write an end tag for it.
void write_nil(Xml_item_writer& writer, std::string_view name)
{
    writer.begin_element(name);
    writer.write_attribute("xsi:nil", "true");
    writer.close_empty_element();
}

void write_property_set(Xml_item_writer& writer, std::string_view name, const std::vector<Network_property>& properties)
{
    typed_start(writer, name, "typens:PropertySet");
    start_list(writer, "PropertyArray", "PropertySetProperty");
    for (const Network_property& property : properties) {
        start_structure(writer, "PropertySetProperty");
        write_text_element(writer, "Key", property.key);
        // The property holds its type without the prefix, as read_property stores it: int is
        // written as xs:int.
        typed_start(writer, "Value", "xs:" + property.type);
        writer.write_escaped_text(property.value);
        writer.write_end_element("Value");
        writer.write_end_element("PropertySetProperty");
    }
    writer.write_end_element("PropertyArray");
    writer.write_end_element(name);
}

void write_attribute_value(Xml_item_writer& writer, std::string_view name, const Attribute_value& value)
{
    switch (value.type) {
    case Attribute_value::boolean:
        typed_start(writer, name, "xs:boolean");
        writer.append_text(value.value.as_bool ? "true" : "false");
        break;
    case Attribute_value::integer:
        typed_start(writer, name, "xs:int");
        writer.write_int(value.value.as_int);
        break;
    case Attribute_value::single:
        typed_start(writer, name, "xs:float");
        writer.write_float(value.value.as_float);
        break;
    case Attribute_value::real:
        typed_start(writer, name, "xs:double");
        writer.write_double(value.value.as_double);
        break;
    // Returns at once because write_nil has already closed the element; the end tag below would be
    // one too many.
    default:
        write_nil(writer, name);
        return;
    }
    writer.write_end_element(name);
}

void next_required(Xml_item_reader& reader)
{
    if (!reader.next_element())
        raise<Bad_xml_exception>();
}

// Raises for an element that cannot be entered, so the caller may go straight on to read its
// children.
void enter_required(Xml_item_reader& reader, std::string_view name)
{
    reader.expect_element(name);
    if (!reader.enter_element())
        raise<Bad_xml_exception>();
}

// Both xs:short and xs:int become an integer value, so a short is written again as xs:int. An
// xs:string is refused here, though property sets allow it.
Attribute_value read_attribute_value(const Xml_item_reader& reader)
{
    const std::string type = reader.read_attribute("xsi:type");
    if (type == "xs:boolean")
        return Attribute_value::of_bool(reader.text_as_bool());
    if (type == "xs:short" || type == "xs:int")
        return Attribute_value::of_int(reader.text_as_int());
    if (type == "xs:float")
        return Attribute_value::of_float(reader.text_as_float());
    if (type == "xs:double")
        return Attribute_value::of_double(reader.text_as_double());
    // What the writer makes of a parameter without a value.
    if (type.empty() && reader.read_attribute("xsi:nil") == "true" && !reader.has_content())
        return {};
    raise<Bad_xml_exception>();
}

namespace {

// Standing on the first child of a PropertySetProperty.
Network_property read_property(Xml_item_reader& reader)
{
    Network_property property;
    property.key = reader.read_string_element("Key", true);
    reader.expect_element("Value");
    const std::string type = reader.read_attribute("xsi:type");
    constexpr std::string_view prefix = "xs:";
    // A type without the prefix gives an empty view, which the test below refuses. The view points
    // into type, so it is copied into the property before type goes away.
    const std::string_view bare = std::string_view(type).substr(0, prefix.size()) == prefix
        ? std::string_view(type).substr(prefix.size())
        : std::string_view();
    if (bare != "boolean" && bare != "short" && bare != "int" && bare != "float" && bare != "double"
        && bare != "string")
        raise<Bad_xml_exception>();
    property.type = std::string(bare);
    property.value = reader.text();
    return property;
}

} // namespace

// With items_required the set must hold at least one property; otherwise an empty one gives an
// empty vector. On return the reader stands on the set's own element again.
std::vector<Network_property> read_property_set(Xml_item_reader& reader, bool items_required)
{
    std::vector<Network_property> properties;
    // Nothing was entered in this case, so the early return needs no leave_element.
    if (!reader.enter_element()) {
        if (items_required)
            raise<Bad_xml_exception>();
        return properties;
    }
    reader.expect_element("PropertyArray");
    if (items_required && !reader.has_content())
        raise<Bad_xml_exception>();
    bool any = false;
    read_list_items(reader, "PropertySetProperty", [&] {
        any = true;
        properties.push_back(read_property(reader));
    });
    // An array can have content and still no PropertySetProperty, which the check before the loop
    // does not notice.
    if (items_required && !any)
        raise<Bad_xml_exception>();
    reader.leave_element();
    return properties;
}

} // namespace Vexa_runtimecore::Geodatabase
