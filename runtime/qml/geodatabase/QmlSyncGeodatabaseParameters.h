#pragma once

#include "core/QmlObject.h"

#include "features/SyncGeodatabaseParameters.h"

#include <QList>
#include <QQmlListProperty>

class QmlLayerSyncInfo;

// What a synchronisation of a geodatabase does: its direction and the
// layers' own directions; held by value. Layer sync infos are its default
// list, so QML nests them; elements read are copies.
class QmlSyncGeodatabaseParameters : public QmlObject
{
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "layerSyncInfos")
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(
        QmlEnums::SyncDirection syncDirection READ syncDirection WRITE setSyncDirection NOTIFY syncDirectionChanged)
    Q_PROPERTY(QQmlListProperty<QmlLayerSyncInfo> layerSyncInfos READ layerSyncInfos NOTIFY layerSyncInfosChanged)

public:
    explicit QmlSyncGeodatabaseParameters(QObject* parent = nullptr);
    QmlSyncGeodatabaseParameters(const VexaRuntimeQt::SyncGeodatabaseParameters& parameters, QObject* parent);
    ~QmlSyncGeodatabaseParameters() override;

    const VexaRuntimeQt::SyncGeodatabaseParameters& parameters() const { return m_parameters; }
    // The value of a parameters object, parameters read from a JSON map, or
    // default parameters for anything else.
    static VexaRuntimeQt::SyncGeodatabaseParameters rtParameters(const QVariant& value);

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QmlEnums::SyncDirection syncDirection() const;
    void setSyncDirection(QmlEnums::SyncDirection direction);
    QQmlListProperty<QmlLayerSyncInfo> layerSyncInfos();

signals:
    void syncDirectionChanged();
    void layerSyncInfosChanged();

private:
    static void appendInfo(QQmlListProperty<QmlLayerSyncInfo>* list, QmlLayerSyncInfo* info);
    static int infoCount(QQmlListProperty<QmlLayerSyncInfo>* list);
    static QmlLayerSyncInfo* infoAt(QQmlListProperty<QmlLayerSyncInfo>* list, int index);
    static void clearInfos(QQmlListProperty<QmlLayerSyncInfo>* list);

    VexaRuntimeQt::SyncGeodatabaseParameters m_parameters;
    QList<VexaRuntimeQt::LayerSyncInfo> m_infos;
};
