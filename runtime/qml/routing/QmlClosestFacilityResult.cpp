#include "routing/QmlClosestFacilityResult.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureSet.h"
#include "routing/QmlRoute.h"
#include "routing/QmlValueListProperty.h"

// Held by the shared pointer alone: as a Qt child as well it would be freed
// twice.
QmlClosestFacilityResult::QmlClosestFacilityResult(QObject* parent)
    : QmlNAResult(parent)
    , m_result(new VexaRuntimeQt::ClosestFacilityResult(nullptr))
{ }

QmlClosestFacilityResult::QmlClosestFacilityResult(
    QSharedPointer<VexaRuntimeQt::ClosestFacilityResult> result, QObject* parent)
    : QmlNAResult(parent)
    , m_result(std::move(result))
{ }

QmlClosestFacilityResult::~QmlClosestFacilityResult() = default;

VexaRuntimeQt::NAResult* QmlClosestFacilityResult::naResult()
{
    return m_result.data();
}

const VexaRuntimeQt::NAResult* QmlClosestFacilityResult::naResult() const
{
    return m_result.data();
}

QObject* QmlClosestFacilityResult::rtObject()
{
    return m_result.data();
}

const QObject* QmlClosestFacilityResult::rtObject() const
{
    return m_result.data();
}

QString QmlClosestFacilityResult::toText() const
{
    return m_result ? m_result->toString() : QString();
}

void QmlClosestFacilityResult::setJson(const QVariantMap& json)
{
    if (m_result)
        m_result->setJson(QmlJsonUtility::toJsonString(json));
}

QQmlListProperty<QmlRoute> QmlClosestFacilityResult::routes()
{
    if (m_routes.isEmpty() && m_result)
        m_routes = m_result->routes();
    return QmlValueListProperty<QmlRoute, VexaRuntimeQt::Route>::make(this, &m_routes);
}

QmlFeatureSet* QmlClosestFacilityResult::facilities() const
{
    return m_result ? wrapFeatureSet(m_result->facilities()) : nullptr;
}

QmlFeatureSet* QmlClosestFacilityResult::incidents() const
{
    return m_result ? wrapFeatureSet(m_result->incidents()) : nullptr;
}
