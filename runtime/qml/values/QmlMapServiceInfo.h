#pragma once

#include "core/QmlObject.h"

#include "map/MapServiceInfo.h"
#include "map/MapServiceTable.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

class QmlEnvelope;
class QmlMapServiceLayerInfo;
class QmlSpatialReference;
class QmlTable;
class QmlTileInfo;
class QmlTimeInfo;

namespace VexaRuntimeQt {
class MapServiceLayerInfo;
} // namespace VexaRuntimeQt

// A map service as its REST endpoint describes it, over a copy of the
// public information of its own. Values handed out are new wrappers on
// every read. The layer and table lists are cached on the first read and
// emptied by every json write, which rebuilds the public lists.
class QmlMapServiceInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(QString capabilities READ capabilities NOTIFY changed)
    Q_PROPERTY(QString copyrightText READ copyrightText NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString serviceDescription READ serviceDescription NOTIFY changed)
    Q_PROPERTY(QString supportedImageFormatTypes READ supportedImageFormatTypes NOTIFY changed)
    Q_PROPERTY(QString mapName READ mapName NOTIFY changed)
    Q_PROPERTY(int maximumRecordCount READ maximumRecordCount NOTIFY changed)
    Q_PROPERTY(double minScale READ minScale NOTIFY changed)
    Q_PROPERTY(double maxScale READ maxScale NOTIFY changed)
    Q_PROPERTY(bool isDynamicLayersSupported READ isDynamicLayersSupported NOTIFY changed)
    Q_PROPERTY(bool isSingleFusedMapCache READ isSingleFusedMapCache NOTIFY changed)
    Q_PROPERTY(QString units READ units NOTIFY changed)
    Q_PROPERTY(QmlEnvelope* fullExtent READ fullExtent NOTIFY changed)
    Q_PROPERTY(QmlEnvelope* initialExtent READ initialExtent NOTIFY changed)
    Q_PROPERTY(QmlTileInfo* tileInfo READ tileInfo NOTIFY changed)
    Q_PROPERTY(QmlTimeInfo* timeInfo READ timeInfo NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<QmlMapServiceLayerInfo> layers READ layers NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<QmlTable> tables READ tables NOTIFY changed)
    Q_PROPERTY(bool exportTilesAllowed READ exportTilesAllowed NOTIFY changed)
    Q_PROPERTY(double maxExportTilesCount READ maxExportTilesCount NOTIFY changed)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference NOTIFY changed)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    // Declared in QML: an empty information without url, which takes no JSON.
    explicit QmlMapServiceInfo(QObject* parent = nullptr);
    // A copy of a fetched service's information.
    QmlMapServiceInfo(const VexaRuntimeQt::MapServiceInfo& info, QObject* parent);
    ~QmlMapServiceInfo() override;

    const VexaRuntimeQt::MapServiceInfo& rtMapServiceInfo() const { return m_info; }
    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    QString url() const;
    QString capabilities() const;
    QString copyrightText() const;
    QString description() const;
    QString serviceDescription() const;
    QString supportedImageFormatTypes() const;
    QString mapName() const;
    int maximumRecordCount() const;
    double minScale() const;
    double maxScale() const;
    bool isDynamicLayersSupported() const;
    bool isSingleFusedMapCache() const;
    QString units() const;
    QmlEnvelope* fullExtent() const;
    QmlEnvelope* initialExtent() const;
    QmlTileInfo* tileInfo() const;
    // Null while the service has no time description.
    QmlTimeInfo* timeInfo() const;
    QQmlListProperty<QmlMapServiceLayerInfo> layers();
    QQmlListProperty<QmlTable> tables();
    bool exportTilesAllowed() const;
    // A 64-bit count: as a number, so exact up to 2^53.
    double maxExportTilesCount() const;
    QmlSpatialReference* spatialReference() const;

signals:
    void changed();

private:
    static int layerCount(QQmlListProperty<QmlMapServiceLayerInfo>* list);
    static QmlMapServiceLayerInfo* layerAt(QQmlListProperty<QmlMapServiceLayerInfo>* list, int index);
    static int tableCount(QQmlListProperty<QmlTable>* list);
    static QmlTable* tableAt(QQmlListProperty<QmlTable>* list, int index);
    void fillLayers();
    void fillTables();

    VexaRuntimeQt::MapServiceInfo m_info;
    QList<QPointer<VexaRuntimeQt::MapServiceLayerInfo>> m_layers;
    QList<VexaRuntimeQt::MapServiceTable> m_tables;
};
