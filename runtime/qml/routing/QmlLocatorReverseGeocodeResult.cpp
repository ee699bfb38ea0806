#include "routing/QmlLocatorReverseGeocodeResult.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"

#include "tasks/LocatorReverseGeocodeResult.h"

using VexaRuntimeQt::LocatorReverseGeocodeResult;

// The shared pointer owns the public result: as a Qt child too it would be
// deleted twice.
QmlLocatorReverseGeocodeResult::QmlLocatorReverseGeocodeResult(QObject* parent)
    : QmlObject(parent)
    , m_result(std::make_shared<LocatorReverseGeocodeResult>(nullptr))
{
    attachRtObject(m_result.get());
}

QmlLocatorReverseGeocodeResult::QmlLocatorReverseGeocodeResult(
    std::shared_ptr<LocatorReverseGeocodeResult> result, QObject* parent)
    : QmlObject(parent)
    , m_result(result ? std::move(result) : std::make_shared<LocatorReverseGeocodeResult>(nullptr))
{ }

QmlLocatorReverseGeocodeResult::~QmlLocatorReverseGeocodeResult() = default;

QObject* QmlLocatorReverseGeocodeResult::rtObject()
{
    return m_result.get();
}

const QObject* QmlLocatorReverseGeocodeResult::rtObject() const
{
    return m_result.get();
}

QString QmlLocatorReverseGeocodeResult::toText() const
{
    return m_result->toString();
}

void QmlLocatorReverseGeocodeResult::setJson(const QVariantMap& json)
{
    m_result->fromJson(QmlJsonUtility::toJsonString(json));
    m_addressFields.clear();
}

QVariantMap QmlLocatorReverseGeocodeResult::addressFields()
{
    if (m_addressFields.isEmpty()) {
        const QMap<QString, QString> fields = m_result->addressFields();
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            m_addressFields.insert(it.key(), it.value());
    }
    return m_addressFields;
}

QmlPoint* QmlLocatorReverseGeocodeResult::location() const
{
    return qmlScriptOwned(new QmlPoint(m_result->location(), nullptr));
}

QmlSpatialReference* QmlLocatorReverseGeocodeResult::spatialReference() const
{
    return qmlScriptOwned(new QmlSpatialReference(m_result->spatialReference(), nullptr));
}

#include "moc_QmlLocatorReverseGeocodeResult.cpp"
