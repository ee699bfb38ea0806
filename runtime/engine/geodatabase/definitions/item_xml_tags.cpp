#include "geodatabase/definitions/item_xml_tags.h"

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/names/identifiers.h"

namespace Vexa_runtimecore::Geodatabase {

void typed_start(Xml_item_writer& writer, std::string_view name, std::string_view type)
{
    writer.start_tag(name);
    writer.attribute("xsi:type", type);
    writer.end_start_tag();
}

void start_typed_item(Xml_item_writer& writer, std::string_view tag, std::string_view type, bool is_root)
{
    writer.start_tag(tag);
    writer.attribute("xsi:type", type);
    if (is_root)
        write_root_namespaces(writer);
    writer.end_start_tag();
}

void write_root_namespaces(Xml_item_writer& writer)
{
    writer.attribute("xmlns:xsi", xml_schema_instance_namespace);
    writer.attribute("xmlns:xs", xml_schema_namespace);
    writer.attribute("xmlns:typens", geodatabase_schema_namespace);
}

void write_catalog_names(Xml_item_writer& writer, const std::string& name)
{
    const std::string identifier = normalize_identifier(name);
    writer.element("CatalogPath", "\\main." + identifier);
    writer.element("Name", "main." + identifier);
}

} // namespace Vexa_runtimecore::Geodatabase
