#pragma once

class QObject;
class QmlFeature;

namespace VexaRuntimeQt {
class Feature;
} // namespace VexaRuntimeQt

// The QML feature of a public feature: new on every call (features keep no
// registry entry), the given parent, owned by the script engine; null for
// null. A geodatabase feature is wrapped by the geodatabase package, which
// stands above this one and installs its maker here.
class QmlFeatureFactory
{
public:
    using Maker = QmlFeature* (*)(VexaRuntimeQt::Feature* feature, QObject* parent);

    static QmlFeature* wrapFeature(VexaRuntimeQt::Feature* feature, QObject* parent);
    static void setGeodatabaseFeatureMaker(Maker maker);
};
