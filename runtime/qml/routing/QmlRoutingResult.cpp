#include "routing/QmlRoutingResult.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureSet.h"
#include "routing/QmlRoute.h"
#include "routing/QmlValueListProperty.h"

// Held by the shared pointer alone: as a Qt child as well it would be freed
// twice.
QmlRoutingResult::QmlRoutingResult(QObject* parent)
    : QmlNAResult(parent)
    , m_result(new VexaRuntimeQt::RoutingResult(nullptr))
{ }

QmlRoutingResult::QmlRoutingResult(QSharedPointer<VexaRuntimeQt::RoutingResult> result, QObject* parent)
    : QmlNAResult(parent)
    , m_result(std::move(result))
{ }

QmlRoutingResult::~QmlRoutingResult() = default;

VexaRuntimeQt::NAResult* QmlRoutingResult::naResult()
{
    return m_result.data();
}

const VexaRuntimeQt::NAResult* QmlRoutingResult::naResult() const
{
    return m_result.data();
}

QObject* QmlRoutingResult::rtObject()
{
    return m_result.data();
}

const QObject* QmlRoutingResult::rtObject() const
{
    return m_result.data();
}

void QmlRoutingResult::setJson(const QVariantMap& json)
{
    if (m_result)
        m_result->fromJson(QmlJsonUtility::toJsonString(json));
}

QQmlListProperty<QmlRoute> QmlRoutingResult::routes()
{
    if (m_routes.isEmpty() && m_result)
        m_routes = m_result->routes();
    return QmlValueListProperty<QmlRoute, VexaRuntimeQt::Route>::make(this, &m_routes);
}

QmlFeatureSet* QmlRoutingResult::stops() const
{
    return m_result ? wrapFeatureSet(m_result->stops()) : nullptr;
}
