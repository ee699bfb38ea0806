/*
 * Shows a shared closest-facility result to QML, with its routes as a list property and its
 * facilities and incidents as wrapped feature sets. Without a result, text and routes read empty
 * and the feature sets are null.
 */
#include "routing/QmlClosestFacilityResult.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureSet.h"
#include "routing/QmlRoute.h"
#include "routing/QmlValueListProperty.h"

QmlClosestFacilityResult::QmlClosestFacilityResult(QObject* parent)
    : QmlSharedNAResult(parent)
{ }

QmlClosestFacilityResult::QmlClosestFacilityResult(
    QSharedPointer<VexaRuntimeQt::ClosestFacilityResult> result, QObject* parent)
    : QmlSharedNAResult(std::move(result), parent)
{ }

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
    // An empty list counts as unread, so a result without routes is asked again next time.
    if (m_routes.isEmpty() && m_result)
        m_routes = m_result->routes();
    // The list property works on the member's address, so the routes must stay in this object.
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
