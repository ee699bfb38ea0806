#pragma once

#include "geometry/Geometry.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

struct Export_tile_cache_parameters_impl;

// What to take offline from a tiled map service: an area, a range of
// scales or of levels, whether to make one tile package, and whether to
// recompress the tiles. Filled from the JSON text of its request map
// (fromJson), the inverse of toJson. Copies are deep.
class ExportTileCacheParameters
{
public:
    // A tile package without recompression, no range, no area.
    ExportTileCacheParameters();
    ExportTileCacheParameters(const ExportTileCacheParameters& other);
    ExportTileCacheParameters(ExportTileCacheParameters&& other) noexcept;
    ExportTileCacheParameters& operator=(const ExportTileCacheParameters& other);
    ExportTileCacheParameters& operator=(ExportTileCacheParameters&& other) noexcept;
    ~ExportTileCacheParameters();

    // "tile_package", "levels" (split at ";", sorted) with "exportBy"
    // "scale", "levelId" or "lod", "optimizeTilesForSize",
    // "compressionQuality" and "area_of_interest" (the feature set toJson
    // writes, or geometry JSON). Members absent keep their values.
    void fromJson(const QString& json);
    // The REST items of an export: "tile_package"; "levels" and "exportBy"
    // of the scale range, replaced by those of the level range;
    // "optimizeTilesForSize"; "compressionQuality" when recompressing;
    // "area_of_interest", the area in wkid 4326 as a feature set.
    QVariantMap requestMap() const;
    // The JSON text of requestMap.
    QString toJson() const;
    // qHash (seed 0) of toJson.
    uint requestHash() const;
    // No area, no recompression and quality 0.
    bool isEmpty() const;

    bool createAsTilePackage() const;
    bool recompressTileCache() const;
    int recompressionQuality() const;
    // NaN when not set.
    double minScale() const;
    double maxScale() const;
    // -1 when not set.
    int minLevelOfDetail() const;
    int maxLevelOfDetail() const;
    Geometry extent() const;

    void setCreateAsTilePackage(bool createAsTilePackage);
    void setRecompressTileCache(bool recompress);
    void setRecompressionQuality(int quality);
    void setMinScale(double scale);
    void setMaxScale(double scale);
    void setMinLevelOfDetail(int level);
    void setMaxLevelOfDetail(int level);
    void setExtent(const Geometry& extent);

private:
    std::unique_ptr<Export_tile_cache_parameters_impl> m_impl;
};

} // namespace VexaRuntimeQt
