#pragma once

#include "core/QmlObject.h"

#include "features/LayerInfo.h"

#include <QPointer>

class QmlLayerSource;

// One sub-layer of a map service as the client describes it: its id, its
// source and a filter. Made in QML it owns a new public info; made for a
// public one it only watches it. A json write emits every change signal of
// the type, in the order emitChangeSignals() gives.
class QmlLayerInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int layerId READ layerId WRITE setLayerId NOTIFY layerIdChanged)
    Q_PROPERTY(QmlLayerSource* layerSource READ layerSource WRITE setLayerSource NOTIFY layerSourceChanged)
    Q_PROPERTY(QString definitionExpression READ definitionExpression WRITE setDefinitionExpression NOTIFY
            definitionExpressionChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    // Declared in QML: a new public info of its own.
    explicit QmlLayerInfo(QObject* parent = nullptr);
    // For a public info (not owned).
    QmlLayerInfo(QObject* rtObject, QObject* parent);
    ~QmlLayerInfo() override;

    VexaRuntimeQt::LayerInfo* rtLayerInfo() const { return m_info; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    int layerId() const;
    void setLayerId(int layerId);
    // A new wrapper per read; null without a source.
    QmlLayerSource* layerSource() const;
    // The public info refers to the source's public object; null clears it.
    void setLayerSource(QmlLayerSource* layerSource);
    QString definitionExpression() const;
    void setDefinitionExpression(const QString& expression);

signals:
    void layerIdChanged();
    void layerSourceChanged();
    void definitionExpressionChanged();

protected:
    // For the kinds declared in QML: takes the new public info as a child.
    QmlLayerInfo(VexaRuntimeQt::LayerInfo* owned, QObject* parent);
    // What a json write may have changed; each kind adds its own.
    virtual void emitChangeSignals();

private:
    QPointer<VexaRuntimeQt::LayerInfo> m_info;
};
