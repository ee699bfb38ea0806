/*
 * Exposes a shared service-area result to scripts, wrapping each of its feature sets on request.
 * Without a result the text is empty and the feature sets are null.
 */
#include "routing/QmlServiceAreaResult.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureSet.h"

#include "routing/QmlValueListProperty.h"

QmlServiceAreaResult::QmlServiceAreaResult(QObject* parent)
    : QmlSharedNAResult(parent)
{ }

QmlServiceAreaResult::QmlServiceAreaResult(QSharedPointer<VexaRuntimeQt::ServiceAreaResult> result, QObject* parent)
    : QmlSharedNAResult(std::move(result), parent)
{ }

QString QmlServiceAreaResult::toText() const
{
    return m_result ? m_result->toString() : QString();
}

void QmlServiceAreaResult::setJson(const QVariantMap& json)
{
    // Writes into the shared object, so other holders of the result see the change as well.
    // Without a result the call does nothing.
    if (m_result)
        m_result->setJson(QmlJsonUtility::toJsonString(json));
}

QmlFeatureSet* QmlServiceAreaResult::serviceAreaPolygons() const
{
    return m_result ? wrapFeatureSet(m_result->serviceAreaPolygons()) : nullptr;
}

QmlFeatureSet* QmlServiceAreaResult::serviceAreaPolylines() const
{
    return m_result ? wrapFeatureSet(m_result->serviceAreaPolylines()) : nullptr;
}

QmlFeatureSet* QmlServiceAreaResult::facilities() const
{
    return m_result ? wrapFeatureSet(m_result->facilities()) : nullptr;
}
