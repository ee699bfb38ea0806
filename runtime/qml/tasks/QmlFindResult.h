#pragma once

#include "tasks/QmlLayerFeatureResult.h"

#include "tasks/FindResult.h"

#include <QVariant>

// One value a find task found: the layer, the field and the value, and the
// feature that holds it.
class QmlFindResult : public QmlLayerFeatureResult<VexaRuntimeQt::FindResult>
{
    Q_OBJECT
    Q_PROPERTY(int layerId READ layerId CONSTANT)
    Q_PROPERTY(QString layerName READ layerName CONSTANT)
    Q_PROPERTY(QString displayFieldName READ displayFieldName CONSTANT)
    Q_PROPERTY(QString foundFieldName READ foundFieldName CONSTANT)
    Q_PROPERTY(QVariant value READ value CONSTANT)
    Q_PROPERTY(QmlFeature* feature READ feature CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlFindResult(QObject* parent = nullptr);
    QmlFindResult(std::shared_ptr<VexaRuntimeQt::FindResult> result, QObject* parent);

    QString foundFieldName() const;
    // Always text, numbers included.
    QVariant value() const;
};
