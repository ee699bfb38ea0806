// Fuzz target of the legend readers: whatever the text, the collection, the
// sub-layer and the item readers return without throwing, and what a
// sub-layer legend read writes reads back to the same text (its items and
// their images included).

#include "map/LayerLegendInfo.h"
#include "map/LayerLegendInfoCollection.h"
#include "map/LegendItemInfo.h"

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    LayerLegendInfoCollection collection;
    collection.fromJson(json, QStringLiteral("s"));
    for (const LayerLegendInfo& info : collection.layerLegendInfos()) {
        const QString written = info.toJson();
        LayerLegendInfo again;
        again.fromJson(written, QStringLiteral("s"));
        if (again.toJson() != written)
            std::abort();
    }
    LegendItemInfo item;
    item.fromJson(json);
    item.toJson();
    LayerLegendInfo info;
    info.fromJson(json, QString());
    info.toJson();
    return 0;
}
