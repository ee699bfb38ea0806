/*
 * Presents one shared find result to scripts; built without one, it delegates with a fresh result,
 * so the getters still have something to read.
 */
#include "tasks/QmlFindResult.h"

using VexaRuntimeQt::FindResult;

QmlFindResult::QmlFindResult(QObject* parent)
    : QmlFindResult(std::make_shared<FindResult>(), parent)
{
}

QmlFindResult::QmlFindResult(std::shared_ptr<FindResult> result, QObject* parent)
    : QmlLayerFeatureResult(std::move(result), parent)
{ }

QString QmlFindResult::foundFieldName() const
{
    return m_result->foundFieldName();
}

QVariant QmlFindResult::value() const
{
    return QVariant(m_result->value());
}
