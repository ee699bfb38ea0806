#pragma once

#include "geodatabase/definitions/Xml_item_reader.h"
#include "network_analyst/network/Attribute_value.h"
#include "network_analyst/network/Network_definition_records.h"

#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_writer;

// The markup forms of a network definition document.

// <name xsi:type="typens:name">
void start_structure(Xml_item_writer& writer, std::string_view name);
// <list xsi:type="typens:ArrayOfitem">
void start_list(Xml_item_writer& writer, std::string_view list, std::string_view item);
// <name xsi:nil="true" />
void write_nil(Xml_item_writer& writer, std::string_view name);
// A property set holding one PropertyArray of the properties.
void write_property_set(
    Xml_item_writer& writer, std::string_view name, const std::vector<Network_property>& properties);
// <name xsi:type="xs:…">value</name>; a value without type is nil.
void write_attribute_value(Xml_item_writer& writer, std::string_view name, const Attribute_value& value);

// Steps to the next sibling, which must exist.
void next_required(Xml_item_reader& reader);
// Standing on an element named name that must have children: enters it.
void enter_required(Xml_item_reader& reader, std::string_view name);
// Standing on a list element: calls read_item on each child, which must be
// named item and have children, standing on its first child; then leaves the
// list and stands on it again. A list without children is empty.
template <typename Read_item>
void read_list_items(Xml_item_reader& reader, std::string_view item, Read_item read_item);
// The current element as a typed value after its xsi:type; the reader does
// not move. A nil element is no value.
Attribute_value read_attribute_value(const Xml_item_reader& reader);
// Standing on a property set: its properties. A set without children, or a
// PropertyArray without items, holds none unless items_required.
std::vector<Network_property> read_property_set(Xml_item_reader& reader, bool items_required);

template <typename Read_item>
void read_list_items(Xml_item_reader& reader, std::string_view item, Read_item read_item)
{
    if (!reader.enter_element())
        return;
    do {
        enter_required(reader, item);
        read_item();
        reader.leave_element();
    } while (reader.next_element());
    reader.leave_element();
}

} // namespace Vexa_runtimecore::Geodatabase
