#include "tasks/QmlIdentifyResult.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlFeature.h"
#include "features/QmlFeatureFactory.h"

#include "tasks/IdentifyResult.h"

using VexaRuntimeQt::IdentifyResult;

QmlIdentifyResult::QmlIdentifyResult(QObject* parent)
    : QmlIdentifyResult(std::make_shared<IdentifyResult>(), parent)
{
}

QmlIdentifyResult::QmlIdentifyResult(std::shared_ptr<IdentifyResult> result, QObject* parent)
    : QmlObject(parent)
    , m_result(std::move(result))
{
}

QmlIdentifyResult::~QmlIdentifyResult() = default;

QObject* QmlIdentifyResult::rtObject()
{
    return m_result.get();
}

const QObject* QmlIdentifyResult::rtObject() const
{
    return m_result.get();
}

void QmlIdentifyResult::setJson(const QVariantMap& json)
{
    m_result->setJson(QmlJsonUtility::toJsonString(json));
}

int QmlIdentifyResult::layerId() const
{
    return m_result->layerId();
}

QString QmlIdentifyResult::layerName() const
{
    return m_result->layerName();
}

QString QmlIdentifyResult::displayFieldName() const
{
    return m_result->displayFieldName();
}

QVariant QmlIdentifyResult::value() const
{
    return m_result->value();
}

QmlFeature* QmlIdentifyResult::feature() const
{
    return QmlFeatureFactory::wrapFeature(m_result->feature(), nullptr);
}
