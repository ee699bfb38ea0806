// Fuzz target of the geometry readers of outside text: geometry_from_json,
// envelope_from_json and point_from_json read the text, and
// CoordinateConversion::notationToPoints reads its lines. The first two
// characters choose the notation and the mode (digits 0 to 7; anything else
// is notation 0, mode 0); the readers get the text after them. Nothing may
// throw but the notation reader's Exception, and a geometry read writes JSON
// that reads back to a geometry of its type in its reference.

#include "geometry/CoordinateConversion.h"
#include "geometry/geometry_json.h"

#include "core/Exception.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

namespace {

int digit_at(const uint8_t* data, size_t size, size_t i)
{
    return i < size && data[i] >= '0' && data[i] <= '7' ? data[i] - '0' : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int notation = digit_at(data, size, 0);
    const int mode = digit_at(data, size, 1);
    const size_t skip = size < 2 ? size : 2;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + skip), int(size - skip));

    const Geometry g = geometry_from_json(text);
    if (!g.isEmpty()) {
        const Geometry again = geometry_from_json(geometry_to_json(g));
        if (again.geometryType() != g.geometryType() || again.spatialReference() != g.spatialReference())
            std::abort();
    }
    envelope_from_json(text);
    point_from_json(text);
    try {
        const QStringList lines = text.split(QLatin1Char('\n'));
        const QList<Point> points
            = CoordinateConversion::notationToPoints(lines, notation, SpatialReference(4326), mode);
        if (points.size() != lines.size())
            std::abort();
    } catch (const Exception&) { }
    return 0;
}
