#include "geodatabase/definitions/Workspace_definition.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The children of every workspace document before its versions; their
// contents are not read.
constexpr const char* fixed_children[] = { "CatalogPath", "Name", "ChildrenExpanded", "WorkspaceType",
    "WorkspaceFactoryProgID", "ConnectionString", "ConnectionInfo", "Domains" };

// Reads an optional text element at the reader's place; false when the level
// has no further element.
bool read_optional_text(Xml_item_reader& reader, const char* name, std::string& value)
{
    if (!reader.is_element(name))
        return true;
    if (reader.has_content())
        value = reader.text();
    return reader.next_element();
}

} // namespace

Workspace_definition::Workspace_definition()
{
    // The name was empty, so the previous name stays empty.
    set_name("Workspace");
}

void Workspace_definition::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    start_typed_item(writer, "DEWorkspace", "typens:DEWorkspace", with_namespaces);
    write_text_element(writer, "CatalogPath", "\\");
    write_text_element(writer, "Name", "");
    write_bool_element(writer, "ChildrenExpanded", false);
    write_text_element(writer, "WorkspaceType", "vexaLocalDatabaseWorkspace");
    write_empty_element(writer, "WorkspaceFactoryProgID");
    write_empty_element(writer, "ConnectionString");
    writer.begin_element("ConnectionInfo");
    writer.write_attribute("xsi:nil", "true");
    writer.close_empty_element();
    writer.begin_element("Domains");
    writer.write_attribute("xsi:type", "typens:ArrayOfDomain");
    writer.close_empty_element();
    write_int_element(writer, "MajorVersion", major_version_);
    write_int_element(writer, "MinorVersion", minor_version_);
    write_int_element(writer, "BugfixVersion", bugfix_version_);
    if (realm_.empty())
        write_empty_element(writer, "Realm");
    else
        write_text_element(writer, "Realm", realm_);
    if (!user_.empty())
        write_text_element(writer, "User", user_);
    if (!path_.empty())
        write_text_element(writer, "Path", path_);
    if (!device_id_.empty())
        write_text_element(writer, "DeviceID", bytes_to_hex(device_id_));
    writer.write_end_element("DEWorkspace");
}

void Workspace_definition::read_xml(Xml_item_reader& reader)
{
    if (!is_root_element(reader, "DEWorkspace") || !reader.enter_element())
        raise<Bad_xml_exception>();
    for (const char* name : fixed_children)
        reader.skip_element(name, true);
    major_version_ = reader.read_int_element("MajorVersion", true);
    minor_version_ = reader.read_int_element("MinorVersion", true);
    bugfix_version_ = reader.read_int_element("BugfixVersion", false);
    const bool more = reader.next_element() && read_optional_text(reader, "Realm", realm_)
        && read_optional_text(reader, "User", user_) && read_optional_text(reader, "Path", path_);
    if (more && reader.is_element("DeviceID") && reader.has_content()) {
        const std::string text = reader.text();
        // Pairs of digits only: an odd count would leave half a byte.
        if (text.size() % 2 != 0)
            raise<Bad_xml_exception>();
        device_id_ = hex_to_bytes(text);
    }
    reader.leave_element();
}

bool Workspace_definition::matches_location(const std::string& path, const std::vector<std::uint8_t>& device_id) const
{
    if (path_ == path && !device_id.empty() && !device_id_.empty() && device_id_ == device_id)
        return true;
    return path_.empty() && device_id_.empty();
}

} // namespace Vexa_runtimecore::Geodatabase
