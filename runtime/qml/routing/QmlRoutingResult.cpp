/*
 * Exposes a shared route result to scripts. Reads check for a missing result first and then give
 * an empty list or null.
 */
#include "routing/QmlRoutingResult.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureSet.h"
#include "routing/QmlRoute.h"
#include "routing/QmlValueListProperty.h"

QmlRoutingResult::QmlRoutingResult(QObject* parent)
    : QmlSharedNAResult(parent)
{ }

QmlRoutingResult::QmlRoutingResult(QSharedPointer<VexaRuntimeQt::RoutingResult> result, QObject* parent)
    : QmlSharedNAResult(std::move(result), parent)
{ }

void QmlRoutingResult::setJson(const QVariantMap& json)
{
    // Parses into the shared object itself, so other holders of the result see the new content
    // too. Without a result the JSON is dropped.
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
