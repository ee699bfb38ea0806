// Fuzz entry: any text through the item XML reader, walked element by
// element, and through the workspace, field and table readers. Each either
// reads or fails with one of the engine's own exceptions; a definition that
// was read writes again.

#include "common/errors/Exception.h"
#include "geodatabase/definitions/Field_definition.h"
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
    return 0;
}
