// Fuzz target of the network definition reader: any bytes end in invalid
// XML, corrupt network data or a complete definition that writes again.

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "network_analyst/network/Transportation_network_definition.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Vexa_runtimecore::Geodatabase;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Transportation_network_definition definition;
    try {
        Xml_item_reader reader;
        reader.open(text.data(), text.size());
        definition.read_xml(reader);
    } catch (const Bad_xml_exception&) {
        return 0;
    } catch (const Transportation_network_corrupt_exception&) {
        return 0;
    }
    // A complete definition: every assignment names what the definition holds.
    for (const Network_assignment& assignment : definition.assignments) {
        if (definition.attribute_index(assignment.attribute_name) < 0
            || (!assignment.source_name.empty() && definition.source_index(assignment.source_name) < 0))
            std::abort();
    }
    Xml_item_writer writer;
    definition.write_xml(writer, true);
    return 0;
}
