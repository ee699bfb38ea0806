#pragma once

#include "tasks/QmlLayerFeatureResult.h"

#include "tasks/IdentifyResult.h"

#include <QVariant>

// One feature an identify found: its layer, the layer's display field and
// the value there, and the feature.
class QmlIdentifyResult : public QmlLayerFeatureResult<VexaRuntimeQt::IdentifyResult>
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

    // The service's "value" as it came.
    QVariant value() const { return m_result->value(); }
};
