// Fuzz entry: reads the input as geometry JSON. What reads must write, read
// back and write the same text again; anything else may only fail with one
// of the engine's exceptions.

#include "common/errors/Exception.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/formats/json/Operator_export_to_JSON.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Vexa_runtimecore::Geometry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reader = Operator_import_from_JSON::local();
    const auto writer = Operator_export_to_JSON::local();
    std::shared_ptr<Map_geometry> read;
    try {
        read = reader->execute_map_geometry(0, 0, text, nullptr);
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return 0;
    }
    if (!read || !read->geometry)
        return 0;
    try {
        const std::string written = writer->execute(0, read->geometry, nullptr, nullptr);
        const auto again = reader->execute_map_geometry(0, 0, written, nullptr);
        if (!again || writer->execute(0, again->geometry, nullptr, nullptr) != written)
            std::abort();
    } catch (const Vexa_runtimecore::Common::Exception&) {
        std::abort();
    }
    return 0;
}
