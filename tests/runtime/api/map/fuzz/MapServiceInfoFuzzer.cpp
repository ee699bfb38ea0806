// Fuzz target of the map service readers: MapServiceInfo::fromJson and
// TileInfo::fromJson read the text, a second read replaces what the first
// read, and the texts and copies are made. Nothing may throw; the layers'
// scales stay in the 32-bit range, no layer lists itself among its
// sub-layers, and reading the same text twice leaves as many levels as once.

#include "map/LOD.h"
#include "map/MapServiceInfo.h"
#include "map/MapServiceLayerInfo.h"
#include "map/TileInfo.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));

    MapServiceInfo info = MapServiceInfo::fromJson(text, QStringLiteral("u"));
    const int layer_count = info.layers().size();
    info.readJson(text, QStringLiteral("u"));
    if (info.layers().size() != layer_count)
        std::abort();
    for (const MapServiceLayerInfo* layer : info.layers()) {
        if (layer->subLayerIds().contains(layer->layerId()))
            std::abort();
        if (layer->minScale() != static_cast<double>(static_cast<int>(layer->minScale())))
            std::abort();
    }
    const MapServiceInfo copy = info;
    if (copy.toString() != info.toString())
        std::abort();
    static_cast<void>(info.initialExtent());

    TileInfo tiles;
    tiles.fromJson(text);
    const int lod_count = tiles.lods().size();
    tiles.fromJson(text);
    if (tiles.lods().size() != lod_count)
        std::abort();
    static_cast<void>(tiles.toString());
    return 0;
}
