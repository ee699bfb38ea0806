/*
 * Gives both input forms their json text and picks the wrapper class for a public object from its
 * runtime type.
 */
#include "routing/QmlNAFeatures.h"

#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlNAFeaturesAsLayer.h"

#include "routing/NAFeaturesAsFeature.h"
#include "routing/NAFeaturesAsLayer.h"

#include <QQmlEngine>

QmlNAFeatures::QmlNAFeatures(QObject* parent)
    : QmlObject(parent)
{ }

QmlNAFeatures::~QmlNAFeatures() = default;

QString QmlNAFeatures::runtimeJsonText() const
{
    // Can be null, since the derived wrappers don't keep the public object alive; the text is then
    // empty.
    const VexaRuntimeQt::NAFeatures* features = naFeatures();
    return features ? features->json() : QString();
}

QmlNAFeatures* QmlNAFeatures::wrap(VexaRuntimeQt::NAFeatures* features)
{
    QmlNAFeatures* wrapper = nullptr;
    // qobject_cast answers null for null, so a null input needs no test of its own and falls
    // through both branches.
    if (auto* asFeature = qobject_cast<VexaRuntimeQt::NAFeaturesAsFeature*>(features))
        wrapper = new QmlNAFeaturesAsFeature(asFeature, nullptr);
    else if (auto* asLayer = qobject_cast<VexaRuntimeQt::NAFeaturesAsLayer*>(features))
        wrapper = new QmlNAFeaturesAsLayer(asLayer, nullptr);
    if (wrapper)
        QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}
