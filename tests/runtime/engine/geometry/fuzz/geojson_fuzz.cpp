// Fuzz entry: reads the input as a GeoJSON geometry object. What reads must
// write and read back, and write the same text again unless a coordinate is
// NaN: a ring whose first vertex holds one keeps its closing vertex, so it
// grows by one on every round. Anything else may only fail with one of the
// engine's exceptions.

#include "common/errors/Exception.h"
#include "geometry/formats/geojson/Operator_export_to_GeoJSON.h"
#include "geometry/formats/geojson/Operator_import_from_GeoJSON.h"
#include "geometry/formats/json/Map_geometry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Vexa_runtimecore::Geometry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reader = Operator_import_from_GeoJSON::local();
    const auto writer = Operator_export_to_GeoJSON::local();
    std::shared_ptr<Geometry> read;
    try {
        read = reader->execute_map_geometry(0, 0, text, nullptr)->geometry;
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return 0;
    }
    try {
        const std::string written = writer->execute(0, *read, nullptr, nullptr);
        const auto again = reader->execute_map_geometry(0, 0, written, nullptr)->geometry;
        const bool has_nan = written.find("null,") != std::string::npos || written.find("null]") != std::string::npos;
        if (!has_nan && writer->execute(0, *again, nullptr, nullptr) != written)
            std::abort();
    } catch (const Vexa_runtimecore::Common::Exception&) {
        std::abort();
    }
    return 0;
}
