#pragma once

#include "core/QmlObject.h"

#include <QVariant>

#include <memory>

class QmlFeature;

namespace VexaRuntimeQt {
class IdentifyResult;
} // namespace VexaRuntimeQt

// One feature an identify found: its layer, the layer's display field and
// the value there, and the feature. Made in QML it owns a new empty result; made by the
// task it shares the task's stored result, which stays alive as long as
// either holds it.
class QmlIdentifyResult : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int layerId READ layerId CONSTANT)
    Q_PROPERTY(QString layerName READ layerName CONSTANT)
    Q_PROPERTY(QString displayFieldName READ displayFieldName CONSTANT)
    Q_PROPERTY(QVariant value READ value CONSTANT)
    Q_PROPERTY(QmlFeature* feature READ feature CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlIdentifyResult(QObject* parent = nullptr);
    QmlIdentifyResult(std::shared_ptr<VexaRuntimeQt::IdentifyResult> result, QObject* parent);
    ~QmlIdentifyResult() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    void setJson(const QVariantMap& json) override;

    int layerId() const;
    QString layerName() const;
    QString displayFieldName() const;
    // The service's "value" as it came.
    QVariant value() const;
    // A new wrapper per read; null without a feature.
    QmlFeature* feature() const;

private:
    std::shared_ptr<VexaRuntimeQt::IdentifyResult> m_result;
};
