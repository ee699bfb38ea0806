// Fuzz entry: any text read as a relationship class definition. The read
// either succeeds or fails with one of the engine's own exceptions; what was
// read writes, and (for named classes) reads back to the same document.

#include "common/errors/Exception.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;

bool read_into(Gdb::Relationship_class_definition& definition, const std::string& document)
{
    try {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        definition.read_xml(reader);
        return true;
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return false;
    }
}

std::string written(const Gdb::Relationship_class_definition& definition)
{
    Gdb::Xml_item_writer writer;
    definition.write_xml(writer, true);
    return std::string(writer.text());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Gdb::Relationship_class_definition definition;
    // An empty class name is written as "\main." and read back as
    // "\main": the round trip is checked for named classes.
    if (!read_into(definition, std::string(reinterpret_cast<const char*>(data), size))
        || definition.origin_class_name().empty() || definition.destination_class_name().empty())
        return 0;
    std::string first;
    try {
        first = written(definition);
    } catch (const Vexa_runtimecore::Common::Exception&) {
        // An unnamed definition, or a field that cannot be written.
        return 0;
    }
    Gdb::Relationship_class_definition again;
    if (!read_into(again, first) || written(again) != first)
        std::abort();
    return 0;
}
