#pragma once

#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_writer;

// The opening markup the item definitions share.

// <name xsi:type="type"> with content to follow.
void typed_start(Xml_item_writer& writer, std::string_view name, std::string_view type);

// <tag xsi:type="type"> with content to follow; a document written on its
// own (is_root) also declares its namespaces.
void start_typed_item(Xml_item_writer& writer, std::string_view tag, std::string_view type, bool is_root);

// The xmlns attributes of a document written on its own.
void write_root_namespaces(Xml_item_writer& writer);

// CatalogPath and Name of a dataset of the main schema.
void write_catalog_names(Xml_item_writer& writer, const std::string& name);

} // namespace Vexa_runtimecore::Geodatabase
