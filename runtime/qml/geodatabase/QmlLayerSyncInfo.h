/*
 * Declares the QML object that pairs a layer id with a sync direction.
 * QmlSyncGeodatabaseParameters takes such objects as list elements and builds new ones when its
 * list is read.
 */
#pragma once

#include "core/QmlObject.h"

#include "core/LayerSyncInfo.h"

// The sync direction of one layer, held by value.
class QmlLayerSyncInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int layerId READ layerId WRITE setLayerId NOTIFY layerIdChanged)
    Q_PROPERTY(
        QmlEnums::SyncDirection syncDirection READ syncDirection WRITE setSyncDirection NOTIFY syncDirectionChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlLayerSyncInfo(QObject* parent = nullptr);
    QmlLayerSyncInfo(const VexaRuntimeQt::LayerSyncInfo& info, QObject* parent);
    ~QmlLayerSyncInfo() override;

    // A reference into this object, valid while it lives. A caller that keeps the info must copy
    // it, as the parameters' list does when it appends.
    const VexaRuntimeQt::LayerSyncInfo& layerSyncInfo() const { return m_info; }
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    int layerId() const { return m_info.layerId(); }
    void setLayerId(int id);
    QmlEnums::SyncDirection syncDirection() const;
    void setSyncDirection(QmlEnums::SyncDirection direction);

signals:
    void layerIdChanged();
    void syncDirectionChanged();

private:
    VexaRuntimeQt::LayerSyncInfo m_info;
};
