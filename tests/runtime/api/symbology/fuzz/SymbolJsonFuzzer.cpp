// Fuzz target of the symbol JSON readers: Symbol::fromJson and setJson of
// every class take any text without failing other than by the public
// Exception, and whatever they made writes JSON and draws a small swatch.

#include "symbology/MultiLayerSymbol.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/TextSymbol.h"

#include "core/Exception.h"
#include "geometry/Polygon.h"

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

namespace {

void exercise(const Symbol& symbol, const Polygon& area)
{
    symbol.toJson();
    const QImage swatch = symbol.toImage(area, 8, 8, Qt::white);
    if (!swatch.isNull() && swatch.size() != QSize(8, 8))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    Polygon area;
    area.startPath(0, 0);
    area.lineTo(0, 4);
    area.lineTo(4, 4);

    exercise(Symbol::fromJson(json), area);
    Symbol symbols[] = { SimpleMarkerSymbol(), SimpleLineSymbol(), SimpleFillSymbol(), TextSymbol(),
        PictureMarkerSymbol(), MultiLayerSymbol() };
    for (Symbol& symbol : symbols) {
        try {
            symbol.setJson(json);
        } catch (const Exception&) {
            // The reader's refusal; what it read stays.
        }
        exercise(symbol, area);
    }
    return 0;
}
