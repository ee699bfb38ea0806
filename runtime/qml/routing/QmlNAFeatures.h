#pragma once

#include "core/QmlObject.h"

namespace VexaRuntimeQt {
class NAFeatures;
} // namespace VexaRuntimeQt

// The inputs of a solve (stops, barriers, facilities, incidents) in either
// of their two forms: graphics or a layer of the routing service. The
// parameters keep only the public object; wrap() gives scripts a new
// wrapper of the right form for one they read back.
class QmlNAFeatures : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json)

public:
    explicit QmlNAFeatures(QObject* parent = nullptr);
    ~QmlNAFeatures() override;

    virtual VexaRuntimeQt::NAFeatures* naFeatures() = 0;
    virtual const VexaRuntimeQt::NAFeatures* naFeatures() const = 0;

    QString runtimeJsonText() const override;

    // A new wrapper (no parent, owned by the script engine, not owning the
    // public object) of the public object's form; null for null and for
    // any other kind.
    static QmlNAFeatures* wrap(VexaRuntimeQt::NAFeatures* features);
};
