#pragma once

#include "core/QmlObject.h"

#include "features/LayerRelationship.h"

// A relationship of a service feature layer to another layer or table, read
// from the service's JSON.
class QmlLayerRelationship : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(int layerId READ layerId NOTIFY layerIdChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(int relatedTableId READ relatedTableId NOTIFY relatedTableIdChanged)

public:
    explicit QmlLayerRelationship(QObject* parent = nullptr);
    QmlLayerRelationship(const VexaRuntimeQt::LayerRelationship& relationship, QObject* parent);
    ~QmlLayerRelationship() override;

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    int layerId() const;
    QString name() const;
    int relatedTableId() const;

signals:
    void layerIdChanged();
    void nameChanged();
    void relatedTableIdChanged();

private:
    VexaRuntimeQt::LayerRelationship m_relationship;
};
