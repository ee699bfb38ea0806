// Fuzz entry: reads the input as WKT. A geometry read is written back and
// read again, which must give the same geometry (rings of no area possibly
// reversed, which no reader can tell); only the engine's own failures may end
// a reading.

#include "common/errors/Exception.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/model/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Vexa_runtimecore::Geometry;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<Geometry> geometry;
    try {
        geometry = Operator_import_from_WKT::local()->execute(0, 0, text, nullptr);
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return 0;
    }
    if (!geometry)
        return 0;
    const std::string written = Operator_export_to_WKT::local()->execute(0, *geometry, nullptr);
    // Infinities are written as to_chars spells them, which WKT has no word for.
    if (written.find("inf") != std::string::npos)
        return 0;
    try {
        const auto again = Operator_import_from_WKT::local()->execute(0, 0, written, nullptr);
        if (!geometry_text::same_up_to_ring_direction(again.get(), geometry.get()))
            std::abort();
    } catch (const Vexa_runtimecore::Common::Exception&) {
        std::abort();
    }
    return 0;
}
