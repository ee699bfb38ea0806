#pragma once

#include "core/LayerSyncInfo.h"
#include "core/SyncDirection.h"
#include "features/SyncModel.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

// Which replica a synchronisation brings in step, from which server
// generation, in which direction, and for a per-layer replica with which
// settings per layer. The geodatabase builds it from its replica; it turns
// into the synchronizeReplica form and into JSON. A new one syncs both ways.
// Copies are independent.
class SyncGeodatabaseParameters
{
public:
    SyncGeodatabaseParameters();
    SyncGeodatabaseParameters(const SyncGeodatabaseParameters& other);
    SyncGeodatabaseParameters& operator=(const SyncGeodatabaseParameters& other);
    SyncGeodatabaseParameters& operator=(SyncGeodatabaseParameters&& other) noexcept;
    ~SyncGeodatabaseParameters();

    SyncDirection syncDirection() const;
    void setSyncDirection(SyncDirection direction);
    QList<LayerSyncInfo> syncLayers() const;
    void setSyncLayers(const QList<LayerSyncInfo>& layers);

    // Set by fromJson and by the geodatabase that builds the parameters.
    QString replicaId() const;
    void setReplicaId(const QString& id);
    qint64 replicaServerGen() const;
    void setReplicaServerGen(qint64 generation);
    SyncModel syncModel() const;
    void setSyncModel(SyncModel model);

    // Every member is assigned: an absent key gives the empty id,
    // generation 0, Bidirectional, per replica and no layers.
    void fromJson(const QString& json);
    // "replicaID", "replicaServerGen", "syncDirection", "syncModel" and,
    // when there are any, "syncLayers".
    QString toJson() const;
    // The synchronizeReplica form, keys in sorted order; the sync model is
    // never sent, the replica's generation only per replica.
    QVariantMap toRestParameters() const;

    static SyncDirection syncDirectionFromString(const QString& text);
    static QString syncDirectionToString(SyncDirection direction);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};

} // namespace VexaRuntimeQt
