#pragma once

class QObject;
class QmlFeature;

namespace VexaRuntimeQt {
class Feature;
} // namespace VexaRuntimeQt

// The QML feature of a public feature: new on every call (features keep no
// registry entry), the given parent, owned by the script engine; null for
// null.
class QmlFeatureFactory
{
public:
    static QmlFeature* wrapFeature(VexaRuntimeQt::Feature* feature, QObject* parent);
};
