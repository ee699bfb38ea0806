#pragma once

#include "core/Object_impl.h"
#include "data/GeodatabaseFeatureTable.h"
#include "features/GenerateGeodatabaseParameters.h"
#include "features/GeodatabaseSyncStatusInfo.h"
#include "features/SyncGeodatabaseParameters.h"

#include "map_renderer/features/Feature_cache.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace VexaRuntimeQt {

class GeodatabaseFeatureTable;
class GeodatabaseFeatureTableEditErrors;

// A mobile geodatabase file opened through the engine's feature cache, and
// one table object per layer and table of it, made on the first request.
class Geodatabase_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Geodatabase_impl(QObject* parent = nullptr);
    // Opens only an existing file that is not a folder (else no path); a
    // file the engine cannot open keeps its path and gives no tables. Why a
    // file gave no engine cache is kept in load_error.
    Geodatabase_impl(const QString& path, bool use_advanced_symbology, QObject* parent);
    Geodatabase_impl(
        std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache> cache, const QString& path, QObject* parent);
    ~Geodatabase_impl() override;

    QString path() const { return path_; }
    // Why the file was not opened, naming it (no such file, a folder, a
    // file of another kind and what the engine said); empty once open.
    QString load_error() const { return load_error_; }
    bool use_advanced_symbology() const { return use_advanced_symbology_; }
    // Feature layers first, then plain tables; the same objects every time.
    QList<GeodatabaseFeatureTable*> feature_tables();
    GeodatabaseFeatureTable* feature_table_by_layer_id(int layer_id);
    GeodatabaseFeatureTable* feature_table(const QString& name);
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache>& engine_cache() const { return cache_; }

    // The replica the file carries (Geodatabase_impl_replica.cpp). Without
    // an engine cache, or when the engine fails to read it: no sync, no
    // local edits, per geodatabase, no service URL.
    bool is_sync_enabled() const;
    // Why the replica cannot be read ("Unable to read the replica of
    // <path>: <the engine's words>"); empty when it can, or when there is no
    // engine cache.
    QString replica_read_error() const;
    bool has_local_edits() const;
    // Whether edits wait for an upload the service acknowledged: those of a
    // delta written but never acknowledged too, which has_local_edits (from
    // the last delta written) no longer counts. None when the engine could
    // not tell, which must not pass for "no edits".
    std::optional<bool> unacknowledged_edits() const;
    SyncModel sync_model() const;
    QString service_url() const;
    SyncGeodatabaseParameters sync_geodatabase_parameters() const;
    // The registration of a copy: {"refReplicaId", "refReplicaServerGen"}
    // per geodatabase, {"refReplicaId", "refLayerServerGens"} per layer.
    GenerateGeodatabaseParameters register_parameters() const;
    // The two writes that end a sync. Given `acknowledged`, each also
    // acknowledges the pending upload in its own transaction, so that the
    // acknowledgement and the write commit together or not at all, and sets
    // *acknowledged once they have.
    //
    // The service's replica id and server generations after a sync; a layer
    // the status does not name keeps its generation. False, the replica as
    // it was, when it cannot be written: a sync must not pass for done.
    bool update_replica(const GeodatabaseSyncStatusInfo& status, bool* acknowledged = nullptr);
    // The server's delta applied (all or nothing), with the service's
    // refusals of the uploaded edits; null (the caller's to report) when the
    // file is no delta or cannot be applied. The caller owns the result.
    GeodatabaseFeatureTableEditErrors* import_server_delta(const QString& path, bool* acknowledged = nullptr);
    // Whether an upload waits for the service's acknowledgement; none when
    // the engine cannot tell.
    std::optional<bool> upload_awaits_acknowledgement() const;
    // False when the last upload cannot be marked as taken by the service;
    // none pending counts as taken (an acknowledgement already committed).
    bool acknowledge_upload();

private:
    // The path's file as the constructor takes it, or its load_error.
    void open(const QString& path);
    // update_replica's write; false for a replica id that is no GUID.
    bool write_replica(const GeodatabaseSyncStatusInfo& status);

    QString path_;
    QString load_error_;
    bool use_advanced_symbology_ = false;
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache> cache_;
    // A table the caller deleted drops out of the list.
    QList<QPointer<GeodatabaseFeatureTable>> tables_;
    bool tables_made_ = false;
};

} // namespace VexaRuntimeQt
