#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_reader;
class Xml_item_writer;

// The markup the item definitions share, on the item XML writer.

// <name xsi:type="type"> with content to follow.
void typed_start(Xml_item_writer& writer, std::string_view name, std::string_view type);

// <tag xsi:type="type"> with content to follow; a document written on its
// own (with_namespaces) also declares its three namespaces.
void start_typed_item(Xml_item_writer& writer, std::string_view tag, std::string_view type, bool with_namespaces);

// The xmlns attributes of a document written on its own.
void write_root_namespaces(Xml_item_writer& writer);

// <name>escaped text</name>; an empty text gives <name></name>.
void write_text_element(Xml_item_writer& writer, std::string_view name, std::string_view text);
// <name>true</name> or <name>false</name>
void write_bool_element(Xml_item_writer& writer, std::string_view name, bool value);
void write_int_element(Xml_item_writer& writer, std::string_view name, std::int32_t value);
void write_int64_element(Xml_item_writer& writer, std::string_view name, std::int64_t value);
void write_double_element(Xml_item_writer& writer, std::string_view name, double value);
// <name />
void write_empty_element(Xml_item_writer& writer, std::string_view name);

// CatalogPath and Name of a dataset of the main schema.
void write_catalog_names(Xml_item_writer& writer, const std::string& name);

// Whether the reader stands on the root element named root, written bare or
// with the "typens:" prefix.
bool is_root_element(const Xml_item_reader& reader, std::string_view root);

// Steps over the current element, whatever its name; an exhausted level
// (no current element) is malformed.
void step_over(Xml_item_reader& reader);

} // namespace Vexa_runtimecore::Geodatabase
