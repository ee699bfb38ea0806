/*
 * Declares the QML view of a whole feature service, kept as a value in m_info and so readable for
 * as long as the object lives. Scripts can write only json, and only on an object whose
 * information already has a url, which comes from the copying constructor. Layers and tables are
 * reached through list properties whose static callbacks fill a cache in this object. An accepted
 * json write empties those caches and emits changed, the one notify signal of the readable
 * properties.
 */
#pragma once

#include "core/QmlObject.h"

#include "features/FeatureServiceInfo.h"
#include "map/MapServiceTable.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

class QmlEditorTrackingInfo;
class QmlEnvelope;
class QmlFeatureLayerInfo;
class QmlSpatialReference;
class QmlSyncCapabilities;
class QmlTable;

namespace VexaRuntimeQt {
// The name is enough for the QPointer list below; the .cpp includes the full type, which it needs
// to put pointers into that list.
class FeatureLayerInfo;
} // namespace VexaRuntimeQt

// A feature service as its root resource describes it, over a copy of the
// public information of its own. Values handed out are new wrappers on every
// read. The layer and table lists are cached on the first read and emptied
// by every json write, which rebuilds the public lists.
class QmlFeatureServiceInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString copyrightText READ copyrightText NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString serviceDescription READ serviceDescription NOTIFY changed)
    Q_PROPERTY(QString capabilities READ capabilities NOTIFY changed)
    Q_PROPERTY(QString supportedQueryFormats READ supportedQueryFormats NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<QmlFeatureLayerInfo> layers READ layers NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<QmlTable> tables READ tables NOTIFY changed)
    Q_PROPERTY(int maximumRecordCount READ maximumRecordCount NOTIFY changed)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference NOTIFY changed)
    Q_PROPERTY(QString units READ units NOTIFY changed)
    Q_PROPERTY(QmlEnvelope* fullExtent READ fullExtent NOTIFY changed)
    Q_PROPERTY(QmlEnvelope* initialExtent READ initialExtent NOTIFY changed)
    Q_PROPERTY(bool hasVersionedData READ hasVersionedData NOTIFY changed)
    Q_PROPERTY(bool isDisconnectedEditingSupported READ isDisconnectedEditingSupported NOTIFY changed)
    Q_PROPERTY(bool hasStaticData READ hasStaticData NOTIFY changed)
    Q_PROPERTY(bool allowGeometryUpdates READ allowGeometryUpdates NOTIFY changed)
    Q_PROPERTY(bool isSyncEnabled READ isSyncEnabled NOTIFY changed)
    Q_PROPERTY(double defaultZ READ defaultZ NOTIFY changed)
    Q_PROPERTY(bool isDefaultZEnabled READ isDefaultZEnabled NOTIFY changed)
    Q_PROPERTY(QmlSyncCapabilities* syncCapabilities READ syncCapabilities NOTIFY changed)
    Q_PROPERTY(QmlEditorTrackingInfo* editorTrackingInfo READ editorTrackingInfo NOTIFY changed)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    // Declared in QML: an empty information without url, which takes no JSON.
    explicit QmlFeatureServiceInfo(QObject* parent = nullptr);
    // A copy of a fetched service's information.
    QmlFeatureServiceInfo(const VexaRuntimeQt::FeatureServiceInfo& info, QObject* parent);
    ~QmlFeatureServiceInfo() override;

    // A reference to the member, not a copy: it is valid only while this object lives, and a later
    // json write shows through it.
    const VexaRuntimeQt::FeatureServiceInfo& rtFeatureServiceInfo() const { return m_info; }
    // With an empty url this raises a property error and leaves information, caches and bindings
    // alone.
    void setJson(const QVariantMap& json) override;

    QString url() const;
    QString version() const;
    QString copyrightText() const;
    QString description() const;
    QString serviceDescription() const;
    QString capabilities() const;
    QString supportedQueryFormats() const;
    // The callbacks of this list and of tables() fill the caches, so neither function is const.
    // The returned list points to this object and must not outlive it.
    QQmlListProperty<QmlFeatureLayerInfo> layers();
    QQmlListProperty<QmlTable> tables();
    int maximumRecordCount() const;
    // A new wrapper for each read; the extents, sync capabilities and editor tracking work the
    // same way.
    QmlSpatialReference* spatialReference() const;
    QString units() const;
    QmlEnvelope* fullExtent() const;
    QmlEnvelope* initialExtent() const;
    bool hasVersionedData() const;
    bool isDisconnectedEditingSupported() const;
    bool hasStaticData() const;
    bool allowGeometryUpdates() const;
    bool isSyncEnabled() const;
    double defaultZ() const;
    bool isDefaultZEnabled() const;
    QmlSyncCapabilities* syncCapabilities() const;
    QmlEditorTrackingInfo* editorTrackingInfo() const;

signals:
    // Emitted after an accepted json write, once both caches are empty.
    void changed();

private:
    static int layerCount(QQmlListProperty<QmlFeatureLayerInfo>* list);
    // Null for an index outside the list, unlike tableAt, which answers an empty table.
    static QmlFeatureLayerInfo* layerAt(QQmlListProperty<QmlFeatureLayerInfo>* list, int index);
    static int tableCount(QQmlListProperty<QmlTable>* list);
    static QmlTable* tableAt(QQmlListProperty<QmlTable>* list, int index);
    // Each reads its public list only while its cache is empty, so a filled cache has to be
    // cleared before new content can show.
    void fillLayers();
    void fillTables();

    VexaRuntimeQt::FeatureServiceInfo m_info;
    // Watched, not owned: the layer infos belong to the public information, and a json write
    // deletes them.
    QList<QPointer<VexaRuntimeQt::FeatureLayerInfo>> m_layers;
    // Table values copied out of the public information, so they need no watching.
    QList<VexaRuntimeQt::MapServiceTable> m_tables;
};
