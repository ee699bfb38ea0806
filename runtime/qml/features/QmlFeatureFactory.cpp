/*
 * Picks the wrapper for a public feature: an installed maker gets the geodatabase features, and a
 * plain QmlFeature serves the rest, including geodatabase features while no maker is installed.
 */
#include "features/QmlFeatureFactory.h"

#include "features/QmlFeature.h"

#include "data/GeodatabaseFeature.h"

#include <QQmlEngine>

#include <atomic>

namespace {

// A function-local static is ready on first use, so a maker may be installed even during static
// initialization.
std::atomic<QmlFeatureFactory::Maker>& geodatabaseFeatureMaker()
{
    static std::atomic<QmlFeatureFactory::Maker> maker { nullptr };
    return maker;
}

} // namespace

QmlFeature* QmlFeatureFactory::wrapFeature(VexaRuntimeQt::Feature* feature, QObject* parent)
{
    if (!feature)
        return nullptr;
    QmlFeature* wrapper = nullptr;
    Maker maker = geodatabaseFeatureMaker().load();
    if (maker && qobject_cast<VexaRuntimeQt::GeodatabaseFeature*>(feature))
        wrapper = maker(feature, parent);
    else
        wrapper = new QmlFeature(feature, parent);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

void QmlFeatureFactory::setGeodatabaseFeatureMaker(Maker maker)
{
    geodatabaseFeatureMaker().store(maker);
}
