#include "features/QmlFeatureFactory.h"

#include "features/QmlFeature.h"

#include <QQmlEngine>

QmlFeature* QmlFeatureFactory::wrapFeature(VexaRuntimeQt::Feature* feature, QObject* parent)
{
    if (!feature)
        return nullptr;
    auto* wrapper = new QmlFeature(feature, parent);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}
