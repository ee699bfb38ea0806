#pragma once

#include "features/EditorTrackingInfo.h"
#include "features/SyncCapabilities.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"
#include "map/MapServiceTable.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class FeatureLayerInfo;
class Feature_service_info_impl;

// The description of a feature service as its root resource reports it:
// texts, layers and tables, extents and spatial reference, editing and sync
// capabilities. Copies are deep: a copy's layer infos are its own clones.
class FeatureServiceInfo
{
public:
    FeatureServiceInfo();
    FeatureServiceInfo(const FeatureServiceInfo& other);
    FeatureServiceInfo& operator=(const FeatureServiceInfo& other);
    ~FeatureServiceInfo();

    // Reads the root JSON; url is the service's URL (an empty one keeps the
    // url read before), which the layer URLs extend ("<url>/<id>"). Texts,
    // the record count and the lists are replaced; the flags, extents,
    // spatial reference and nested records only where the document has them,
    // while a missing "zDefault" always reads NaN.
    void fromJson(const QString& json, const QString& url);

    QString serviceDescription() const;
    QString description() const;
    QString copyrightText() const;
    // Owned by this information unless given a parent elsewhere.
    QList<FeatureLayerInfo*> layers() const;
    // Deletes the layer infos held without parent and takes the given ones
    // (those without parent become this information's).
    void setLayerInfos(const QList<FeatureLayerInfo*>& layers);
    QList<MapServiceTable> tables() const;
    SpatialReference spatialReference() const;
    // The stored initial extent in the service's spatial reference (or, when
    // the service has none, the full extent's).
    Envelope initialExtent() const;
    Envelope fullExtent() const;
    QString units() const;
    QString url() const;
    QString capabilities() const;
    int maximumRecordCount() const;
    bool hasVersionedData() const;
    QString version() const;
    bool isDisconnectedEditingSupported() const;
    bool hasStaticData() const;
    QString supportedQueryFormats() const;
    bool allowGeometryUpdates() const;
    bool isSyncEnabled() const;
    double defaultZ() const;
    bool isDefaultZEnabled() const;
    SyncCapabilities syncCapabilities() const;
    EditorTrackingInfo editorTrackingInfo() const;

    // True until read with a url.
    bool isEmpty() const;

private:
    std::unique_ptr<Feature_service_info_impl> m_impl;
};

} // namespace VexaRuntimeQt

// Carried by the service info task's queued signals.
Q_DECLARE_METATYPE(VexaRuntimeQt::FeatureServiceInfo)
