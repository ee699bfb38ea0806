#include "tasks/QmlFindResult.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlFeature.h"
#include "features/QmlFeatureFactory.h"

#include "tasks/FindResult.h"

using VexaRuntimeQt::FindResult;

QmlFindResult::QmlFindResult(QObject* parent)
    : QmlFindResult(std::make_shared<FindResult>(), parent)
{
}

QmlFindResult::QmlFindResult(std::shared_ptr<FindResult> result, QObject* parent)
    : QmlObject(parent)
    , m_result(std::move(result))
{
}

QmlFindResult::~QmlFindResult() = default;

QObject* QmlFindResult::rtObject()
{
    return m_result.get();
}

const QObject* QmlFindResult::rtObject() const
{
    return m_result.get();
}

void QmlFindResult::setJson(const QVariantMap& json)
{
    m_result->setJson(QmlJsonUtility::toJsonString(json));
}

int QmlFindResult::layerId() const
{
    return m_result->layerId();
}

QString QmlFindResult::layerName() const
{
    return m_result->layerName();
}

QString QmlFindResult::displayFieldName() const
{
    return m_result->displayFieldName();
}

QString QmlFindResult::foundFieldName() const
{
    return m_result->foundFieldName();
}

QVariant QmlFindResult::value() const
{
    return QVariant(m_result->value());
}

QmlFeature* QmlFindResult::feature() const
{
    return QmlFeatureFactory::wrapFeature(m_result->feature(), nullptr);
}
