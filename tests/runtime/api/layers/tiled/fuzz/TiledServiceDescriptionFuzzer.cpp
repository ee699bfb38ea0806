// Fuzz target of what a tiled map service layer reads from outside: the
// service description with its tiling scheme and the check that keeps
// unusable schemes from the engine, and the blank-tile rule over the answer
// to the "no data" tile request. Every input goes through both; nothing may
// throw, and a scheme the check accepts has what the engine needs.

#include "core/json_to_variant.h"
#include "layers/no_data_tile_rule.h"
#include "layers/tiling_scheme_checks.h"
#include "map/MapServiceInfo.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QString json = QString::fromUtf8(bytes);
    QVariantMap members;
    json_to_variant_map(members, json);
    const MapServiceInfo info = MapServiceInfo::fromJson(json, QStringLiteral("http://127.0.0.1/s/MapServer"));
    const TileInfo scheme = info.tileInfo();
    if (is_usable_tiling_scheme(scheme)) {
        const QList<LOD> levels = scheme.lods();
        if (levels.isEmpty() || levels.size() > most_tile_levels || scheme.rows() < 1 || scheme.cols() < 1)
            std::abort();
        for (const LOD& level : levels) {
            if (!(level.resolution() > 0) || !std::isfinite(level.resolution()))
                std::abort();
        }
    }
    info.spatialReference().isEmpty();
    info.fullExtent().isEmpty();
    marks_no_data_etag(bytes);
    return 0;
}
