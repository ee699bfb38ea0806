/*
 * The default constructor makes a fresh result first, so the base has one to read from.
 */
#include "tasks/QmlIdentifyResult.h"

using VexaRuntimeQt::IdentifyResult;

QmlIdentifyResult::QmlIdentifyResult(QObject* parent)
    : QmlIdentifyResult(std::make_shared<IdentifyResult>(), parent)
{
}

QmlIdentifyResult::QmlIdentifyResult(std::shared_ptr<IdentifyResult> result, QObject* parent)
    : QmlLayerFeatureResult(std::move(result), parent)
{ }
