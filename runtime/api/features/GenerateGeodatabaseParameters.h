#pragma once

#include "features/LayerQuery.h"
#include "features/SyncModel.h"
#include "geometry/Geometry.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

// What a generate request copies from a sync-enabled feature service into a
// new mobile geodatabase: layers, per-layer queries, an area, the output
// spatial reference, attachments and the sync model; or, after
// setRegisterExistingData, the registration of a geodatabase already copied.
// Copies are independent (the extent shares its geometry, as geometries do).
class GenerateGeodatabaseParameters
{
public:
    GenerateGeodatabaseParameters();
    GenerateGeodatabaseParameters(const GenerateGeodatabaseParameters& other);
    GenerateGeodatabaseParameters& operator=(const GenerateGeodatabaseParameters& other);
    GenerateGeodatabaseParameters& operator=(GenerateGeodatabaseParameters&& other) noexcept;
    ~GenerateGeodatabaseParameters();

    QList<int> layerIds() const;
    void setLayerIds(const QList<int>& ids);
    QList<LayerQuery> layerQueries() const;
    void setLayerQueries(const QList<LayerQuery>& queries);
    Geometry extent() const;
    void setExtent(const Geometry& extent);
    SpatialReference outSpatialReference() const;
    void setOutSpatialReference(const SpatialReference& spatialReference);
    bool returnAttachments() const;
    void setReturnAttachments(bool value);
    SyncModel syncModel() const;
    // Also marks the model as chosen: only a chosen model is sent.
    void setSyncModel(SyncModel model);

    QString replicaName() const;
    void setReplicaName(const QString& name);
    QString dataFormat() const;
    // "sqlite" or "json" exactly; any other text is ignored.
    void setDataFormat(const QString& format);
    // The request then registers existing data: "replicaOptions" becomes
    // {"registerExistingData":<json>} and the selection is not sent.
    void setRegisterExistingData(const QString& json);

    // Reads what toRestParameters writes, except "layerQueries", which is
    // read as an array of query objects.
    void fromJson(const QString& json);
    // The createReplica form, keys in sorted order; "clientTime" is the
    // moment of the call when the format is "sqlite".
    QVariantMap toRestParameters() const;
    QString toJson() const;
    // Qt's hash of the items that say which data a job copies, the output
    // spatial reference among them; the format, "async" and the time are not.
    int parametersHash() const;
    // The form without "clientTime": two requests for the same job compare
    // equal on it.
    QString identifyingJson() const;

    // "perReplica", "perLayer"; the empty text outside them.
    static QString syncModelToString(SyncModel model);
    // "perLayer" exactly gives SyncModelLayer, any other text SyncModelGeodatabase.
    static SyncModel syncModelFromString(const QString& text);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};

} // namespace VexaRuntimeQt
