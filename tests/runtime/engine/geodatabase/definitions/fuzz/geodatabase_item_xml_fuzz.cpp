// Fuzz entry: any text through the item XML reader, walked element by
// element, and through the workspace, field, table, spatial-reference and
// query-geometry readers. Each either reads or fails with one of the
// engine's own exceptions; what was read writes again.

#include "common/errors/Exception.h"
#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Query_geometry.h"
#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/typed_value_xml.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// Every element in document order, with its attributes, text and numbers.
void walk(const std::string& document)
{
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    for (;;) {
        reader.read_attribute("xsi:type");
        reader.text();
        reader.text_as_int64();
        reader.text_as_double();
        try {
            Gdb::read_typed_value(reader);
        } catch (const Vexa_runtimecore::Common::Exception&) { }
        if (reader.enter_element())
            continue;
        while (!reader.next_element()) {
            if (reader.depth() == 1)
                return;
            reader.leave_element();
        }
    }
}

template <typename Definition>
void read_as(const std::string& document)
{
    try {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        Definition definition;
        definition.read_xml(reader);
        Gdb::Xml_item_writer writer;
        definition.write_xml(writer, true);
    } catch (const Vexa_runtimecore::Common::Exception&) { }
}

// The spatial-reference and query-geometry readers standing on the root, and
// what they read written again.
void read_geometry_parts(const std::string& document)
{
    try {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        Gdb::Xml_item_writer writer;
        Gdb::Spatial_ref::read_spatial_reference(reader)->write_xml(writer);
    } catch (const Vexa_runtimecore::Common::Exception&) { }
    try {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        if (reader.enter_element()) {
            Gdb::Spatial_ref reference;
            reference.read_xml(reader);
        }
    } catch (const Vexa_runtimecore::Common::Exception&) { }
    Gdb::Query_geometry query;
    try {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        query.read_xml(reader);
    } catch (const Vexa_runtimecore::Common::Exception&) { }
    Gdb::Xml_item_writer writer;
    query.write_xml(writer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string document(reinterpret_cast<const char*>(data), size);
    try {
        walk(document);
    } catch (const Vexa_runtimecore::Common::Exception&) { }
    read_as<Gdb::Workspace_definition>(document);
    read_as<Gdb::Field_definition>(document);
    read_as<Gdb::Table_definition>(document);
    read_geometry_parts(document);
    return 0;
}
