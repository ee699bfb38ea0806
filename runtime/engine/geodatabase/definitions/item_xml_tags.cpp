#include "geodatabase/definitions/item_xml_tags.h"

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"

namespace Vexa_runtimecore::Geodatabase {

void typed_start(Xml_item_writer& writer, std::string_view name, std::string_view type)
{
    writer.begin_element(name);
    writer.write_attribute("xsi:type", type);
    writer.close_start_tag();
}

void start_typed_item(Xml_item_writer& writer, std::string_view tag, std::string_view type, bool with_namespaces)
{
    writer.begin_element(tag);
    writer.write_attribute("xsi:type", type);
    if (with_namespaces)
        write_root_namespaces(writer);
    writer.close_start_tag();
}

void write_root_namespaces(Xml_item_writer& writer)
{
    writer.write_attribute("xmlns:xsi", xml_schema_instance_namespace);
    writer.write_attribute("xmlns:xs", xml_schema_namespace);
    writer.write_attribute("xmlns:typens", geodatabase_schema_namespace);
}

namespace {

// <name>, what write_content appends, </name>.
template <typename Write>
void write_element(Xml_item_writer& writer, std::string_view name, Write write_content)
{
    writer.begin_element(name);
    writer.close_start_tag();
    write_content();
    writer.write_end_element(name);
}

} // namespace

void write_text_element(Xml_item_writer& writer, std::string_view name, std::string_view text)
{
    write_element(writer, name, [&] { writer.write_escaped_text(text); });
}

void write_bool_element(Xml_item_writer& writer, std::string_view name, bool value)
{
    write_element(writer, name, [&] { writer.append_text(value ? "true" : "false"); });
}

void write_int_element(Xml_item_writer& writer, std::string_view name, std::int32_t value)
{
    write_element(writer, name, [&] { writer.write_int(value); });
}

void write_int64_element(Xml_item_writer& writer, std::string_view name, std::int64_t value)
{
    write_element(writer, name, [&] { writer.write_int64(value); });
}

void write_double_element(Xml_item_writer& writer, std::string_view name, double value)
{
    write_element(writer, name, [&] { writer.write_double(value); });
}

void write_empty_element(Xml_item_writer& writer, std::string_view name)
{
    writer.begin_element(name);
    writer.close_empty_element();
}

void write_catalog_names(Xml_item_writer& writer, const std::string& name)
{
    const std::string identifier = normalize_identifier(name);
    write_text_element(writer, "CatalogPath", "\\main." + identifier);
    write_text_element(writer, "Name", "main." + identifier);
}

bool is_root_element(const Xml_item_reader& reader, std::string_view root)
{
    const std::string_view name = reader.element_name();
    constexpr std::string_view prefix = "typens:";
    return name == root
        || (name.size() == prefix.size() + root.size() && name.substr(0, prefix.size()) == prefix
            && name.substr(prefix.size()) == root);
}

void step_over(Xml_item_reader& reader)
{
    if (reader.element_name().empty())
        raise<Bad_xml_exception>();
    reader.next_element();
}

} // namespace Vexa_runtimecore::Geodatabase
