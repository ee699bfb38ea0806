#include "routing/QmlServiceAreaResult.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureSet.h"

#include "routing/QmlValueListProperty.h"

// Held by the shared pointer alone: as a Qt child as well it would be freed
// twice.
QmlServiceAreaResult::QmlServiceAreaResult(QObject* parent)
    : QmlNAResult(parent)
    , m_result(new VexaRuntimeQt::ServiceAreaResult(nullptr))
{ }

QmlServiceAreaResult::QmlServiceAreaResult(QSharedPointer<VexaRuntimeQt::ServiceAreaResult> result, QObject* parent)
    : QmlNAResult(parent)
    , m_result(std::move(result))
{ }

QmlServiceAreaResult::~QmlServiceAreaResult() = default;

VexaRuntimeQt::NAResult* QmlServiceAreaResult::naResult()
{
    return m_result.data();
}

const VexaRuntimeQt::NAResult* QmlServiceAreaResult::naResult() const
{
    return m_result.data();
}

QObject* QmlServiceAreaResult::rtObject()
{
    return m_result.data();
}

const QObject* QmlServiceAreaResult::rtObject() const
{
    return m_result.data();
}

QString QmlServiceAreaResult::toText() const
{
    return m_result ? m_result->toString() : QString();
}

void QmlServiceAreaResult::setJson(const QVariantMap& json)
{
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
