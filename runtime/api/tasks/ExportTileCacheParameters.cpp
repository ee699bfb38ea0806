#include "tasks/ExportTileCacheParameters.h"

#include "core/json_to_variant.h"
#include "core/not_a_number.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/Graphic.h"
#include "geometry/Envelope.h"
#include "geometry/GeometryEngine.h"
#include "geometry/Polygon.h"
#include "geometry/SpatialReference.h"
#include "geometry/geometry_json.h"
#include "tasks/GPFeatureRecordSetLayer.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace VexaRuntimeQt {

struct Export_tile_cache_parameters_impl
{
    bool create_as_tile_package = true;
    bool recompress_tile_cache = false;
    int recompression_quality = 0;
    double min_scale = not_a_number;
    double max_scale = not_a_number;
    int min_level_of_detail = -1;
    int max_level_of_detail = -1;
    Geometry extent;
};

namespace {

// A moved-from value has no implementation: a setter gives it a fresh one.
Export_tile_cache_parameters_impl& writable_parameters(std::unique_ptr<Export_tile_cache_parameters_impl>& impl)
{
    if (!impl)
        impl = std::make_unique<Export_tile_cache_parameters_impl>();
    return *impl;
}

Polygon polygon_of(const Envelope& envelope)
{
    Polygon polygon;
    polygon.startPath(envelope.xMin(), envelope.yMin());
    polygon.lineTo(envelope.xMin(), envelope.yMax());
    polygon.lineTo(envelope.xMax(), envelope.yMax());
    polygon.lineTo(envelope.xMax(), envelope.yMin());
    polygon.setSpatialReference(envelope.spatialReference());
    return polygon;
}

// The area as a polygon in wkid 4326; empty without one.
Geometry area_of_interest(const Geometry& extent)
{
    if (extent.isEmpty())
        return Geometry();
    Geometry area;
    if (extent.type() == GeometryType::GeometryTypeEnvelope)
        area = polygon_of(Envelope(extent));
    else if (extent.type() == GeometryType::GeometryTypePolygon)
        area = extent;
    else
        return Geometry();
    return GeometryEngine::project(area, SpatialReference(4326));
}

// The area read back: the first feature's geometry of a feature set (what
// requestMap writes), or plain geometry JSON.
Geometry area_from_member(const QVariantMap& member)
{
    const QVariantList features = member.value(QStringLiteral("features")).toList();
    if (features.isEmpty())
        return geometry_from_json(variant_map_to_json(member));
    QVariantMap geometry = features.first().toMap().value(QStringLiteral("geometry")).toMap();
    if (!geometry.contains(QStringLiteral("spatialReference")) && member.contains(QStringLiteral("spatialReference")))
        geometry.insert(QStringLiteral("spatialReference"), member.value(QStringLiteral("spatialReference")));
    return geometry_from_json(variant_map_to_json(geometry));
}

} // namespace

ExportTileCacheParameters::ExportTileCacheParameters()
    : m_impl(std::make_unique<Export_tile_cache_parameters_impl>())
{ }

ExportTileCacheParameters::ExportTileCacheParameters(const ExportTileCacheParameters& other)
    : m_impl(std::make_unique<Export_tile_cache_parameters_impl>(*other.m_impl))
{ }

ExportTileCacheParameters::ExportTileCacheParameters(ExportTileCacheParameters&& other) noexcept
    : m_impl(std::move(other.m_impl))
{ }

ExportTileCacheParameters& ExportTileCacheParameters::operator=(const ExportTileCacheParameters& other)
{
    if (this != &other)
        m_impl = std::make_unique<Export_tile_cache_parameters_impl>(*other.m_impl);
    return *this;
}

ExportTileCacheParameters& ExportTileCacheParameters::operator=(ExportTileCacheParameters&& other) noexcept
{
    m_impl = std::move(other.m_impl);
    return *this;
}

ExportTileCacheParameters::~ExportTileCacheParameters() = default;

void ExportTileCacheParameters::fromJson(const QString& json)
{
    if (!m_impl)
        m_impl = std::make_unique<Export_tile_cache_parameters_impl>();
    QVariantMap map;
    json_to_variant_map(map, json);
    if (map.contains(QStringLiteral("tile_package")))
        m_impl->create_as_tile_package = map.value(QStringLiteral("tile_package")).toBool();
    std::vector<double> levels;
    const QStringList parts = map.value(QStringLiteral("levels")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        levels.push_back(part.toDouble());
    std::sort(levels.begin(), levels.end());
    if (!levels.empty()) {
        const QString by = map.value(QStringLiteral("exportBy")).toString();
        if (by == QLatin1String("scale")) {
            m_impl->min_scale = levels.front();
            m_impl->max_scale = levels.back();
        } else if (by == QLatin1String("lod") || by == QLatin1String("levelId")) {
            m_impl->min_level_of_detail = saturated_int32(levels.front());
            m_impl->max_level_of_detail = saturated_int32(levels.back());
        }
    }
    const QVariantMap area = map.value(QStringLiteral("area_of_interest")).toMap();
    if (!area.isEmpty())
        m_impl->extent = area_from_member(area);
    if (map.contains(QStringLiteral("optimizeTilesForSize")))
        m_impl->recompress_tile_cache = map.value(QStringLiteral("optimizeTilesForSize")).toBool();
    if (map.contains(QStringLiteral("compressionQuality")))
        m_impl->recompression_quality
            = bounded_int32(map.value(QStringLiteral("compressionQuality"))).value_or(m_impl->recompression_quality);
}

QVariantMap ExportTileCacheParameters::requestMap() const
{
    if (!m_impl)
        return {};
    QVariantMap map;
    map.insert(QStringLiteral("tile_package"), m_impl->create_as_tile_package);
    if (!std::isnan(m_impl->min_scale) && !std::isnan(m_impl->max_scale)) {
        map.insert(QStringLiteral("levels"),
            QString::number(m_impl->min_scale, 'g', 6) + QLatin1Char(';') + QString::number(m_impl->max_scale, 'g', 6));
        map.insert(QStringLiteral("exportBy"), QStringLiteral("scale"));
    }
    if (m_impl->min_level_of_detail != -1 && m_impl->max_level_of_detail != -1) {
        map.insert(QStringLiteral("levels"),
            QString::number(m_impl->min_level_of_detail) + QLatin1Char(';') + QString::number(m_impl->max_level_of_detail));
        map.insert(QStringLiteral("exportBy"), QStringLiteral("levelId"));
    }
    map.insert(QStringLiteral("optimizeTilesForSize"), m_impl->recompress_tile_cache);
    if (m_impl->recompress_tile_cache)
        map.insert(QStringLiteral("compressionQuality"), QString::number(m_impl->recompression_quality));
    const Geometry area = area_of_interest(m_impl->extent);
    if (!area.isEmpty()) {
        GPFeatureRecordSetLayer layer;
        layer.setGeometryType(GeometryType::GeometryTypePolygon);
        auto* graphic = new Graphic(&layer);
        graphic->setGeometry(area);
        layer.addGraphic(graphic);
        map.insert(QStringLiteral("area_of_interest"), layer.generateValueParams());
    }
    return map;
}

QString ExportTileCacheParameters::toJson() const
{
    return variant_map_to_json(requestMap());
}

uint ExportTileCacheParameters::requestHash() const
{
    return qHash(toJson(), 0);
}

bool ExportTileCacheParameters::isEmpty() const
{
    return !m_impl
        || (m_impl->extent.isEmpty() && m_impl->recompression_quality == 0 && !m_impl->recompress_tile_cache);
}

bool ExportTileCacheParameters::createAsTilePackage() const
{
    return m_impl && m_impl->create_as_tile_package;
}

bool ExportTileCacheParameters::recompressTileCache() const
{
    return m_impl && m_impl->recompress_tile_cache;
}

int ExportTileCacheParameters::recompressionQuality() const
{
    return m_impl ? m_impl->recompression_quality : 0;
}

double ExportTileCacheParameters::minScale() const
{
    return m_impl ? m_impl->min_scale : not_a_number;
}

double ExportTileCacheParameters::maxScale() const
{
    return m_impl ? m_impl->max_scale : not_a_number;
}

int ExportTileCacheParameters::minLevelOfDetail() const
{
    return m_impl ? m_impl->min_level_of_detail : -1;
}

int ExportTileCacheParameters::maxLevelOfDetail() const
{
    return m_impl ? m_impl->max_level_of_detail : -1;
}

Geometry ExportTileCacheParameters::extent() const
{
    return m_impl ? m_impl->extent : Geometry();
}

void ExportTileCacheParameters::setCreateAsTilePackage(bool createAsTilePackage)
{
    writable_parameters(m_impl).create_as_tile_package = createAsTilePackage;
}

void ExportTileCacheParameters::setRecompressTileCache(bool recompress)
{
    writable_parameters(m_impl).recompress_tile_cache = recompress;
}

void ExportTileCacheParameters::setRecompressionQuality(int quality)
{
    writable_parameters(m_impl).recompression_quality = quality;
}

void ExportTileCacheParameters::setMinScale(double scale)
{
    writable_parameters(m_impl).min_scale = scale;
}

void ExportTileCacheParameters::setMaxScale(double scale)
{
    writable_parameters(m_impl).max_scale = scale;
}

void ExportTileCacheParameters::setMinLevelOfDetail(int level)
{
    writable_parameters(m_impl).min_level_of_detail = level;
}

void ExportTileCacheParameters::setMaxLevelOfDetail(int level)
{
    writable_parameters(m_impl).max_level_of_detail = level;
}

void ExportTileCacheParameters::setExtent(const Geometry& extent)
{
    writable_parameters(m_impl).extent = extent;
}

} // namespace VexaRuntimeQt
