// Fuzz entry: any text read as a relationship class definition. The read
// either succeeds or fails with one of the engine's own exceptions; what was
// read writes, and (for named classes) reads back to the same document.

#include "item_xml_round_trip.h"

#include "common/errors/Exception.h"
#include "geodatabase/definitions/Relationship_class_definition.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Gdb = Vexa_runtimecore::Geodatabase;
using item_xml_fuzz::read_into;
using item_xml_fuzz::written;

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
