/*
 * Stores one candidate place and fills it from either of two JSON shapes, a geocode candidate or a
 * find location. fromJson reads the find shape's feature first and the top-level members after it,
 * so the latter win where both are present. It writes the members directly and leaves coordinates
 * as they came; bringing extent and location into one spatial reference is the work of
 * setSpatialReference, to be called once they are filled. Attributes are held as text and widened
 * to QVariant only on the way out.
 */
#include "tasks/LocatorGeocodeResult.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "geometry/GeometryEngine.h"
#include "geometry/geometry_json.h"
#include "tasks/Locator_geocode_result_impl.h"
#include "tasks/locator_text_forms.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// An empty object counts as absent, so "extent": {} leaves the stored extent alone instead of
// replacing it with an empty geometry.
bool is_object(const QVariant& value)
{
    return value.type() == QVariant::Map && !value.toMap().isEmpty();
}

Geometry geometry_of(const QVariant& value)
{
    return geometry_from_json(variant_map_to_json(value.toMap()));
}

// A "score" number rounded; 0 when it is no number or out of range.
int rounded_score(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? bounded_int32(number).value_or(0) : 0;
}

} // namespace

LocatorGeocodeResult::LocatorGeocodeResult(QObject* parent)
    : Object(parent)
    , m_impl(new Locator_geocode_result_impl(this))
{ }

LocatorGeocodeResult::~LocatorGeocodeResult() = default;

QString LocatorGeocodeResult::address() const
{
    return m_impl->address;
}

void LocatorGeocodeResult::setAddress(const QString& address)
{
    m_impl->address = address;
}

int LocatorGeocodeResult::score() const
{
    return m_impl->score;
}

void LocatorGeocodeResult::setScore(int score)
{
    m_impl->score = score;
}

Envelope LocatorGeocodeResult::extent() const
{
    return m_impl->extent;
}

void LocatorGeocodeResult::setExtent(const Envelope& extent)
{
    m_impl->extent = extent;
}

// Builds a new map on each call, so changes to it do not reach the result; they have to come back
// through setAttributes.
QVariantMap LocatorGeocodeResult::attributes() const
{
    QVariantMap attributes;
    for (auto it = m_impl->attributes.cbegin(); it != m_impl->attributes.cend(); ++it)
        attributes.insert(it.key(), it.value());
    return attributes;
}

// Replaces the whole set rather than merging. Values pass through QVariant::toString: the number 7
// becomes "7", while a value with no text form, such as a nested map, becomes an empty text under
// its name.
void LocatorGeocodeResult::setAttributes(const QVariantMap& attributes)
{
    m_impl->attributes.clear();
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        m_impl->attributes.insert(it.key(), it.value().toString());
}

Point LocatorGeocodeResult::location() const
{
    return m_impl->location;
}

void LocatorGeocodeResult::setLocation(const Point& location)
{
    m_impl->location = location;
}

SpatialReference LocatorGeocodeResult::spatialReference() const
{
    return m_impl->spatial_reference;
}

// Works on the extent and location present at the time of the call. Ones set later are not
// adjusted, so set the coordinates first.
void LocatorGeocodeResult::setSpatialReference(const SpatialReference& spatialReference)
{
    m_impl->spatial_reference = spatialReference;
    // An empty reference is stored but gives nothing to project to, so the coordinates stay as
    // they are.
    if (spatialReference.isEmpty())
        return;
    Envelope& extent = m_impl->extent;
    if (!extent.isEmpty() && extent.spatialReference() != spatialReference) {
        // Without a reference of its own the extent keeps its numbers and is only labelled: (0, 0,
        // 10, 10) stays (0, 0, 10, 10) in the new one. With a different reference the numbers are
        // projected.
        if (extent.spatialReference().isEmpty())
            extent = Envelope(extent.xMin(), extent.yMin(), extent.xMax(), extent.yMax(), spatialReference);
        else
            extent = Envelope(GeometryEngine::project(extent, spatialReference));
    }
    // Same choice for the location, made separately because it may carry another reference than
    // the extent, or none.
    Point& location = m_impl->location;
    if (!location.isEmpty() && location.spatialReference() != spatialReference) {
        if (location.spatialReference().isEmpty())
            location = Point(location.x(), location.y(), spatialReference);
        else
            location = Point(GeometryEngine::project(location, spatialReference));
    }
}

// Members absent from the JSON mostly keep their earlier values, so use a new object for each
// candidate. For example, name "Main St" with a feature whose attributes hold Score "87" gives
// address "Main St" and score 87, as no top-level member overrides them.
void LocatorGeocodeResult::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    if (map.contains(QStringLiteral("address")))
        m_impl->address = map.value(QStringLiteral("address")).toString();
    else if (map.contains(QStringLiteral("name")))
        m_impl->address = map.value(QStringLiteral("name")).toString();
    if (is_object(map.value(QStringLiteral("extent"))))
        m_impl->extent = Envelope(geometry_of(map.value(QStringLiteral("extent"))));
    const QVariant feature = map.value(QStringLiteral("feature"));
    if (is_object(feature)) {
        const QVariantMap members = feature.toMap();
        if (is_object(members.value(QStringLiteral("geometry"))))
            m_impl->location = Point(geometry_of(members.value(QStringLiteral("geometry"))));
        // A non-empty feature replaces the attributes, and this must come before the score is
        // looked up in them. The key is "Score" with a capital; QMap lookup is case-sensitive.
        m_impl->attributes = text_map_of(members.value(QStringLiteral("attributes")));
        const QString score = m_impl->attributes.value(QStringLiteral("Score"));
        if (!score.isEmpty())
            m_impl->score = score.toInt(nullptr, 10); // 0 for a text that is no whole number
    }
    // From here on the top-level members override what the feature supplied.
    if (is_object(map.value(QStringLiteral("location"))))
        m_impl->location = Point(geometry_of(map.value(QStringLiteral("location"))));
    if (map.contains(QStringLiteral("score")))
        m_impl->score = rounded_score(map.value(QStringLiteral("score")));
    if (map.contains(QStringLiteral("attributes")))
        m_impl->attributes = text_map_of(map.value(QStringLiteral("attributes")));
    // Written straight to the member: going through setSpatialReference would label or project the
    // coordinates just read.
    if (is_object(map.value(QStringLiteral("spatialReference"))))
        m_impl->spatial_reference.fromJson(variant_map_to_json(map.value(QStringLiteral("spatialReference")).toMap()));
}

// The reference prints as wkid, comma, wkt, or as empty brackets when there is none. The extent is
// not printed.
QString LocatorGeocodeResult::toString() const
{
    QString sr;
    if (!m_impl->spatial_reference.isEmpty())
        sr = QString::number(m_impl->spatial_reference.wkid()) + QLatin1Char(',') + m_impl->spatial_reference.wkt();
    return QStringLiteral("GeocodeResult [address=") + m_impl->address + QStringLiteral(", location=[")
        + locator_point_text(m_impl->location) + QStringLiteral("], score=") + QString::number(m_impl->score)
        + QStringLiteral(", attributes=") + locator_pairs_text(m_impl->attributes) + QStringLiteral(", spatialReference=[")
        + sr + QStringLiteral("]]");
}

} // namespace VexaRuntimeQt
