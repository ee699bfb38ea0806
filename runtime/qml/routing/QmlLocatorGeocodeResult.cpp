#include "routing/QmlLocatorGeocodeResult.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"

#include "tasks/LocatorGeocodeResult.h"

using VexaRuntimeQt::LocatorGeocodeResult;

QmlLocatorGeocodeResult::QmlLocatorGeocodeResult(QObject* parent)
    : QmlObject(parent)
    , m_result(new LocatorGeocodeResult(this))
{
    attachRtObject(m_result);
}

QmlLocatorGeocodeResult::QmlLocatorGeocodeResult(QObject* rtResult, QObject* parent)
    : QmlObject(parent)
    , m_result(qobject_cast<LocatorGeocodeResult*>(rtResult))
{ }

QmlLocatorGeocodeResult::QmlLocatorGeocodeResult(std::shared_ptr<LocatorGeocodeResult> result, QObject* parent)
    : QmlObject(parent)
    , m_shared(std::move(result))
    , m_result(m_shared.get())
{ }

QmlLocatorGeocodeResult::~QmlLocatorGeocodeResult() = default;

QObject* QmlLocatorGeocodeResult::rtObject()
{
    return m_result;
}

const QObject* QmlLocatorGeocodeResult::rtObject() const
{
    return m_result;
}

QString QmlLocatorGeocodeResult::toText() const
{
    return m_result ? m_result->toString() : QString();
}

// The public reader replaces the attributes, so the cache goes with them.
void QmlLocatorGeocodeResult::setJson(const QVariantMap& json)
{
    if (!m_result)
        return;
    m_result->fromJson(QmlJsonUtility::toJsonString(json));
    m_attributes.clear();
}

QString QmlLocatorGeocodeResult::address() const
{
    return m_result ? m_result->address() : QString();
}

QVariantMap QmlLocatorGeocodeResult::attributes()
{
    if (m_attributes.isEmpty() && m_result) {
        const QVariantMap attributes = m_result->attributes();
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            m_attributes.insert(it.key(), it.value().toString());
    }
    return m_attributes;
}

QmlEnvelope* QmlLocatorGeocodeResult::extent() const
{
    return qmlScriptOwned(new QmlEnvelope(m_result ? m_result->extent() : VexaRuntimeQt::Envelope(), nullptr));
}

QmlPoint* QmlLocatorGeocodeResult::location() const
{
    return qmlScriptOwned(new QmlPoint(m_result ? m_result->location() : VexaRuntimeQt::Point(), nullptr));
}

int QmlLocatorGeocodeResult::score() const
{
    return m_result ? m_result->score() : 0;
}

QmlSpatialReference* QmlLocatorGeocodeResult::spatialReference() const
{
    return qmlScriptOwned(
        new QmlSpatialReference(m_result ? m_result->spatialReference() : VexaRuntimeQt::SpatialReference(), nullptr));
}

#include "moc_QmlLocatorGeocodeResult.cpp"
