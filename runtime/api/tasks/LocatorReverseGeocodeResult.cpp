/*
 * Stores the address found at a point, with its location and spatial reference, and fills them
 * from JSON or prints them. The three values are independent: neither the setters nor fromJson
 * adjust one to fit another.
 */
#include "tasks/LocatorReverseGeocodeResult.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_json.h"
#include "tasks/Locator_reverse_geocode_result_impl.h"
#include "tasks/locator_text_forms.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

LocatorReverseGeocodeResult::LocatorReverseGeocodeResult(QObject* parent)
    : Object(parent)
    , m_impl(new Locator_reverse_geocode_result_impl(this))
{ }

LocatorReverseGeocodeResult::~LocatorReverseGeocodeResult() = default;

QMap<QString, QString> LocatorReverseGeocodeResult::addressFields() const
{
    return m_impl->address_fields;
}

void LocatorReverseGeocodeResult::setAddressFields(const QMap<QString, QString>& addressFields)
{
    m_impl->address_fields = addressFields;
}

Point LocatorReverseGeocodeResult::location() const
{
    return m_impl->location;
}

void LocatorReverseGeocodeResult::setLocation(const Point& location)
{
    m_impl->location = location;
}

SpatialReference LocatorReverseGeocodeResult::spatialReference() const
{
    return m_impl->spatial_reference;
}

// Only stores the reference; unlike the method of the same name in LocatorGeocodeResult, it does
// not touch the location.
void LocatorReverseGeocodeResult::setSpatialReference(const SpatialReference& spatialReference)
{
    m_impl->spatial_reference = spatialReference;
}

// The address fields are replaced on each call, but location and reference are overwritten only by
// a non-empty object. An object used for a second load can therefore pair a new address with the
// earlier point.
void LocatorReverseGeocodeResult::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    m_impl->address_fields = text_map_of(map.value(QStringLiteral("address")));
    const QVariantMap location = map.value(QStringLiteral("location")).toMap();
    // toMap gives an empty map both for a missing member and for one that is no object, so this
    // one test covers both.
    if (!location.isEmpty())
        m_impl->location = Point(geometry_from_json(variant_map_to_json(location)));
    const QVariantMap sr = map.value(QStringLiteral("spatialReference")).toMap();
    if (!sr.isEmpty())
        m_impl->spatial_reference.fromJson(variant_map_to_json(sr));
}

// Prints address fields and location; the spatial reference is left out.
QString LocatorReverseGeocodeResult::toString() const
{
    return QStringLiteral("LocatorReverseGeocodeResult [addressFields=") + locator_pairs_text(m_impl->address_fields)
        + QStringLiteral(", location=[") + locator_point_text(m_impl->location) + QStringLiteral("]]");
}

} // namespace VexaRuntimeQt
