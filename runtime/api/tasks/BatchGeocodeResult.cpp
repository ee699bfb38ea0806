#include "tasks/BatchGeocodeResult.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "tasks/Batch_geocode_result_impl.h"
#include "tasks/LocatorGeocodeResult.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

BatchGeocodeResult::BatchGeocodeResult(QObject* parent)
    : Object(parent)
    , m_impl(new Batch_geocode_result_impl(this))
{ }

BatchGeocodeResult::~BatchGeocodeResult() = default;

QList<LocatorGeocodeResult*> BatchGeocodeResult::locations() const
{
    return m_impl->locations;
}

void BatchGeocodeResult::setLocations(const QList<LocatorGeocodeResult*>& locations)
{
    m_impl->locations = locations;
}

SpatialReference BatchGeocodeResult::spatialReference() const
{
    return m_impl->spatial_reference;
}

void BatchGeocodeResult::setSpatialReference(const SpatialReference& spatialReference)
{
    m_impl->spatial_reference = spatialReference;
}

void BatchGeocodeResult::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    m_impl->locations.clear();
    const QVariantList locations = map.value(QStringLiteral("locations")).toList();
    for (const QVariant& element : locations) {
        if (element.type() != QVariant::Map || element.toMap().isEmpty())
            continue;
        auto* result = new LocatorGeocodeResult(nullptr);
        result->fromJson(variant_map_to_json(element.toMap()));
        m_impl->locations.append(result);
    }
    const QVariantMap sr = map.value(QStringLiteral("spatialReference")).toMap();
    if (!sr.isEmpty())
        m_impl->spatial_reference.fromJson(variant_map_to_json(sr));
}

} // namespace VexaRuntimeQt
