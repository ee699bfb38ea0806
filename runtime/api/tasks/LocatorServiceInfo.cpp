/*
 * Describes what a locator offers: the fields it takes, the fields its candidates carry, its
 * spatial reference and its properties. fromJson fills it from the service's JSON, handing field
 * objects on to LocatorFieldInfo::fromJson by way of JSON text, and toString prints it with the
 * fields' own text forms. Copying allocates a new state struct, so objects can be changed
 * independently.
 */
#include "tasks/LocatorServiceInfo.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "tasks/locator_text_forms.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

struct Locator_service_info_impl
{
    QString service_description;
    QList<LocatorFieldInfo> address_fields;
    QList<LocatorFieldInfo> candidate_fields;
    QList<LocatorFieldInfo> intersection_candidate_fields;
    LocatorFieldInfo single_line_address_field;
    SpatialReference spatial_reference;
    QMap<QString, QString> locator_properties;
};

namespace {

// Skips elements that are not objects or are empty, so the result may be shorter than the list:
// [{"name": "City"}, "x", {}] yields the single field City. A missing member converts to an empty
// list and yields no fields.
QList<LocatorFieldInfo> fields_of(const QVariant& list)
{
    QList<LocatorFieldInfo> fields;
    for (const QVariant& element : list.toList()) {
        if (element.type() != QVariant::Map || element.toMap().isEmpty())
            continue;
        // A new field for each element, so no values carry over from the one before.
        LocatorFieldInfo field;
        field.fromJson(variant_map_to_json(element.toMap()));
        fields.append(field);
    }
    return fields;
}

// Encloses each field in parentheses with no separator between them; an empty list gives "{}".
QString fields_text(const QList<LocatorFieldInfo>& fields)
{
    QString text = QStringLiteral("{");
    for (const LocatorFieldInfo& field : fields)
        text += QLatin1Char('(') + field.toString() + QLatin1Char(')');
    return text + QLatin1Char('}');
}

} // namespace

LocatorServiceInfo::LocatorServiceInfo()
    : m_impl(std::make_shared<Locator_service_info_impl>())
{ }

LocatorServiceInfo::LocatorServiceInfo(const LocatorServiceInfo& other)
    : m_impl(std::make_shared<Locator_service_info_impl>(*other.m_impl))
{ }

// Replaces the state struct instead of changing it in place; lists obtained earlier from the
// getters are separate values and stay valid.
LocatorServiceInfo& LocatorServiceInfo::operator=(const LocatorServiceInfo& other)
{
    if (this != &other)
        m_impl = std::make_shared<Locator_service_info_impl>(*other.m_impl);
    return *this;
}

LocatorServiceInfo::~LocatorServiceInfo() = default;

QString LocatorServiceInfo::serviceDescription() const { return m_impl->service_description; }
void LocatorServiceInfo::setServiceDescription(const QString& description) { m_impl->service_description = description; }
// Returned by value. Changing a field in the returned list detaches it, and LocatorFieldInfo
// copies deeply, so the change takes effect here only when passed to setAddressFields. The other
// lists behave the same way.
QList<LocatorFieldInfo> LocatorServiceInfo::addressFields() const { return m_impl->address_fields; }
void LocatorServiceInfo::setAddressFields(const QList<LocatorFieldInfo>& fields) { m_impl->address_fields = fields; }
QList<LocatorFieldInfo> LocatorServiceInfo::candidateFields() const { return m_impl->candidate_fields; }
void LocatorServiceInfo::setCandidateFields(const QList<LocatorFieldInfo>& fields) { m_impl->candidate_fields = fields; }
QList<LocatorFieldInfo> LocatorServiceInfo::intersectionCandidateFields() const
{
    return m_impl->intersection_candidate_fields;
}
void LocatorServiceInfo::setIntersectionCandidateFields(const QList<LocatorFieldInfo>& fields)
{
    m_impl->intersection_candidate_fields = fields;
}
LocatorFieldInfo LocatorServiceInfo::singleLineAddressField() const { return m_impl->single_line_address_field; }
void LocatorServiceInfo::setSingleLineAddressField(const LocatorFieldInfo& field)
{
    m_impl->single_line_address_field = field;
}
SpatialReference LocatorServiceInfo::spatialReference() const { return m_impl->spatial_reference; }
void LocatorServiceInfo::setSpatialReference(const SpatialReference& spatialReference)
{
    m_impl->spatial_reference = spatialReference;
}
// Filled by fromJson alone: the struct is private to this file and no other method writes this
// member, apart from copying a whole object.
QMap<QString, QString> LocatorServiceInfo::locatorProperties() const { return m_impl->locator_properties; }

// Follows two rules for absent members. The field lists and the description are replaced
// regardless, so they end up empty; the single-line field and the spatial reference keep their
// earlier values. Loading a second JSON into the same object can thus mix two services, which a
// new object avoids.
void LocatorServiceInfo::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    m_impl->address_fields = fields_of(map.value(QStringLiteral("addressFields")));
    const QVariantMap single_line = map.value(QStringLiteral("singleLineAddressField")).toMap();
    // Guarded because LocatorFieldInfo::fromJson resets all its members: with an empty object it
    // would blank a field set earlier.
    if (!single_line.isEmpty())
        m_impl->single_line_address_field.fromJson(variant_map_to_json(single_line));
    m_impl->candidate_fields = fields_of(map.value(QStringLiteral("candidateFields")));
    m_impl->intersection_candidate_fields = fields_of(map.value(QStringLiteral("intersectionCandidateFields")));
    m_impl->service_description = map.value(QStringLiteral("serviceDescription")).toString();
    const QVariantMap sr = map.value(QStringLiteral("spatialReference")).toMap();
    // As above, an absent or empty object leaves the current reference in place.
    if (!sr.isEmpty())
        m_impl->spatial_reference.fromJson(variant_map_to_json(sr));
    m_impl->locator_properties = text_map_of(map.value(QStringLiteral("locatorProperties")));
}

// Prints properties in key order, since QMap is sorted: b=2 and a=1 give {(a,1)(b,2)}. The
// single-line address field does not appear in the text.
QString LocatorServiceInfo::toString() const
{
    QString properties = QStringLiteral("{");
    for (auto it = m_impl->locator_properties.cbegin(); it != m_impl->locator_properties.cend(); ++it)
        properties += QLatin1Char('(') + it.key() + QLatin1Char(',') + it.value() + QLatin1Char(')');
    properties += QLatin1Char('}');
    // -1 shows that no spatial reference is set, as in the text of LocatorFindParameters.
    const int wkid = m_impl->spatial_reference.isEmpty() ? -1 : m_impl->spatial_reference.wkid();
    return QStringLiteral("GeocodeServiceInfo [addressFields=") + fields_text(m_impl->address_fields)
        + QStringLiteral(", candidateFields=") + fields_text(m_impl->candidate_fields)
        + QStringLiteral(", intersectionCandidateFields=") + fields_text(m_impl->intersection_candidate_fields)
        + QStringLiteral(", locatorProperties=") + properties + QStringLiteral(", serviceDescription=")
        + m_impl->service_description + QStringLiteral(", spatialReference=") + QString::number(wkid) + QLatin1Char(']');
}

} // namespace VexaRuntimeQt
