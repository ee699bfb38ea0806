/*
 * Holds the request of a find and turns it into the items sent to a service. Setters store values
 * unchecked; the decisions about what counts as given fall in toParameterMap, which leaves out
 * unset items and refuses a half-given location. toString builds on that map, then adds the stored
 * members, so a log shows both what would be sent and what was set. The state belongs to one
 * object, since copying allocates a new struct.
 */
#include "tasks/LocatorFindParameters.h"

#include "core/json_to_variant.h"
#include "core/not_a_number.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_json.h"
#include "tasks/locator_text_forms.h"

#include <cmath>

namespace VexaRuntimeQt {

struct Locator_find_parameters_impl
{
    QString text;
    // A value of 0 or below is stored as it is, but then no maxLocations item is produced.
    int max_locations = 10;
    QString source_country;
    Envelope search_extent;
    // NaN marks the distance as unset, which leaves 0 usable as a real distance. Test it with
    // std::isnan, since NaN compares unequal even to itself.
    double distance = not_a_number;
    Point location;
    SpatialReference out_sr;
    QStringList out_fields;
};

namespace {

// Goes through JSON text to get the geometry as a nested map, so it can be an item of the request
// and toString can tell it from plain values by its type.
QVariantMap json_map_of(const Geometry& geometry)
{
    QVariantMap map;
    json_to_variant_map(map, geometry_to_json(geometry));
    return map;
}

// Gives the printed forms a number in all cases: -1 stands for no spatial reference.
int wkid_or_none(const SpatialReference& sr)
{
    return sr.isEmpty() ? -1 : sr.wkid();
}

} // namespace

LocatorFindParameters::LocatorFindParameters()
    : m_impl(std::make_shared<Locator_find_parameters_impl>())
{ }

LocatorFindParameters::LocatorFindParameters(const LocatorFindParameters& other)
    : m_impl(std::make_shared<Locator_find_parameters_impl>(*other.m_impl))
{ }

LocatorFindParameters& LocatorFindParameters::operator=(const LocatorFindParameters& other)
{
    if (this != &other)
        m_impl = std::make_shared<Locator_find_parameters_impl>(*other.m_impl);
    return *this;
}

LocatorFindParameters::~LocatorFindParameters() = default;

QString LocatorFindParameters::text() const { return m_impl->text; }
void LocatorFindParameters::setText(const QString& text) { m_impl->text = text; }
int LocatorFindParameters::maxLocations() const { return m_impl->max_locations; }
void LocatorFindParameters::setMaxLocations(int maxLocations) { m_impl->max_locations = maxLocations; }
QString LocatorFindParameters::sourceCountry() const { return m_impl->source_country; }
void LocatorFindParameters::setSourceCountry(const QString& sourceCountry) { m_impl->source_country = sourceCountry; }
Envelope LocatorFindParameters::searchExtent() const { return m_impl->search_extent; }
void LocatorFindParameters::setSearchExtent(const Envelope& searchExtent) { m_impl->search_extent = searchExtent; }
double LocatorFindParameters::distance() const { return m_impl->distance; }
void LocatorFindParameters::setDistance(double distance) { m_impl->distance = distance; }
Point LocatorFindParameters::location() const { return m_impl->location; }
void LocatorFindParameters::setLocation(const Point& location) { m_impl->location = location; }
SpatialReference LocatorFindParameters::outSR() const { return m_impl->out_sr; }
void LocatorFindParameters::setOutSR(const SpatialReference& outSR) { m_impl->out_sr = outSR; }
QStringList LocatorFindParameters::outFields() const { return m_impl->out_fields; }
void LocatorFindParameters::setOutFields(const QStringList& outFields) { m_impl->out_fields = outFields; }

// Ignores max_locations because it has a default and so cannot tell whether the caller set
// anything. A distance of 0 counts as set.
bool LocatorFindParameters::isEmpty() const
{
    return m_impl->text.isEmpty() && m_impl->source_country.isEmpty() && m_impl->out_fields.isEmpty()
        && m_impl->search_extent.isEmpty() && m_impl->location.isEmpty() && std::isnan(m_impl->distance)
        && m_impl->out_sr.isEmpty();
}

// The result is either a complete request or an empty map, never a partial one. The text and
// outFields items go in unconditionally, so an empty map can only mean that location and distance
// did not match up.
QVariantMap LocatorFindParameters::toParameterMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("text"), m_impl->text.isNull() ? QStringLiteral("") : m_impl->text);
    const Envelope& extent = m_impl->search_extent;
    // The box is sent only with a spatial reference of its own, as its numbers have no meaning
    // without one. An extent lacking it is left out and the search goes on without a box.
    if (!extent.isNull() && !extent.isEmpty() && !extent.spatialReference().isEmpty())
        map.insert(QStringLiteral("bbox"), json_map_of(extent));
    if (m_impl->max_locations > 0)
        map.insert(QStringLiteral("maxLocations"), m_impl->max_locations);
    if (!m_impl->source_country.isEmpty())
        map.insert(QStringLiteral("sourceCountry"), m_impl->source_country);
    // No chosen fields means all of them, written as "*"; the fields City and Zip become
    // "City,Zip".
    map.insert(QStringLiteral("outFields"),
        m_impl->out_fields.isEmpty() ? QStringLiteral("*") : m_impl->out_fields.join(QLatin1Char(',')));
    if (!m_impl->out_sr.isEmpty())
        map.insert(QStringLiteral("outSR"), m_impl->out_sr.wkid());
    const bool has_distance = !std::isnan(m_impl->distance);
    const bool has_location = !m_impl->location.isEmpty();
    // Location and distance are valid only together. With a distance of 500 and no location,
    // has_distance is true and has_location false, so the items gathered above, the text included,
    // are dropped too.
    if (has_distance != has_location)
        return {};
    if (has_distance) {
        map.insert(QStringLiteral("distance"), m_impl->distance);
        map.insert(QStringLiteral("location"), json_map_of(m_impl->location));
    }
    return map;
}

// The params part comes from toParameterMap and prints as {} when that refuses the request, while
// the members after it are still printed. QVariantMap iterates in key order, so bbox comes before
// text whatever the order of insertion.
QString LocatorFindParameters::toString() const
{
    const QVariantMap map = toParameterMap();
    QString params = QStringLiteral("{");
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QVariant& value = it.value();
        // QVariant::toString gives an empty text for a map, so the nested bbox and location are
        // written as JSON instead.
        const QString text = value.type() == QVariant::Map ? variant_to_json(value) : value.toString();
        params += QLatin1Char('(') + it.key() + QLatin1Char(',') + text + QLatin1Char(')');
    }
    params += QLatin1Char('}');
    // Printed from the stored extent, so its corners show here even when the box was left out of
    // params.
    const Envelope& extent = m_impl->search_extent;
    return QStringLiteral("FindParameters [params=") + params + QStringLiteral(", text=") + m_impl->text
        + QStringLiteral(", maxLocations=") + QString::number(m_impl->max_locations) + QStringLiteral(", sourceCountry=")
        + m_impl->source_country + QStringLiteral(", searchExtent={") + locator_number_text(extent.xMin())
        + QLatin1Char(',') + locator_number_text(extent.yMin()) + QLatin1Char(',') + locator_number_text(extent.xMax())
        + QLatin1Char(',') + locator_number_text(extent.yMax()) + QStringLiteral("}, inSR=")
        + QString::number(wkid_or_none(extent.spatialReference())) + QStringLiteral(", outSR=")
        + QString::number(wkid_or_none(m_impl->out_sr)) + QStringLiteral(", outFields=")
        + m_impl->out_fields.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace VexaRuntimeQt
