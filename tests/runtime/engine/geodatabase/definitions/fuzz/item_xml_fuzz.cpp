// Fuzz entry: item-definition XML from a file either reads into a table
// definition or fails with one of the geodatabase's own exceptions; a
// definition that was read writes again.

#include "common/errors/Exception.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    const std::string document(reinterpret_cast<const char*>(data), size);
    try {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        Gdb::Table_definition definition;
        definition.read_xml(reader);
        Gdb::Xml_item_writer writer;
        definition.write_xml(writer, true);
    } catch (const Vexa_runtimecore::Common::Exception&) { }
    return 0;
}
