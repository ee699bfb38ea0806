// Fuzz target of the notation readers: any text given to the eight readers
// of CoordinateConversion and to the military-grid reader of a spatial
// reference. A reader never answers null and never throws; the grid reader
// answers null or a point.

#include "geometry/QmlCoordinateConversion.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlSpatialReference.h"

#include "QuietLogging.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void keep(QmlPoint* point)
{
    if (!point)
        std::abort();
    delete point;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietLogging();
    static QmlSpatialReference wgs84(VexaRuntimeQt::SpatialReference(4326), nullptr);
    static QmlSpatialReference webMercator(VexaRuntimeQt::SpatialReference(3857), nullptr);
    QmlCoordinateConversion conversion;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const int mode = size ? data[0] % 6 : 0;
    for (QmlSpatialReference* reference : { &wgs84, &webMercator }) {
        keep(conversion.decimalDegreesToPoint(text, reference));
        keep(conversion.degreesDecimalMinutesToPoint(text, reference));
        keep(conversion.degreesMinutesSecondsToPoint(text, reference));
        keep(conversion.garsToPoint(text, reference, QmlEnums::GarsConversionMode(mode % 2)));
        keep(conversion.georefToPoint(text, reference));
        keep(conversion.mgrsToPoint(text, reference, QmlEnums::MgrsConversionMode(mode)));
        keep(conversion.usngToPoint(text, reference));
        keep(conversion.utmToPoint(text, reference, QmlEnums::UtmConversionMode(mode % 2)));
        delete reference->fromMilitaryGrid(text, QmlEnums::MgrsConversionMode(mode));
    }
    return 0;
}
