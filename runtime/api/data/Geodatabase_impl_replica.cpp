// The replica of a local geodatabase: what the public API reads of it, and
// what a sync writes back into it.

#include "data/Geodatabase_impl.h"

#include "core/failure_text.h"
#include "core/guarded_call.h"
#include "data/GeodatabaseEditError.h"
#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "data/Geodatabase_edit_error_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/sync/replica_operations.h"
#include "map_renderer/features/Data_source.h"

#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <optional>

namespace VexaRuntimeQt {

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// The engine's codes: 1 upload, 2 download; bidirectional, snapshot and
// none all sync both ways as far as the service is told.
SyncDirection public_direction(std::int32_t engine_direction)
{
    switch (engine_direction) {
    case 1:
        return SyncDirectionUpload;
    case 2:
        return SyncDirectionDownload;
    default:
        return SyncDirectionBidirectional;
    }
}

QString replica_id_text(const Gdb::Guid& id)
{
    return QString::fromStdString(Gdb::guid_to_string(id, true));
}

QList<LayerSyncInfo> layer_sync_infos(const Gdb::Sync_replica_info& replica)
{
    QList<LayerSyncInfo> layers;
    for (const Gdb::Replica_layer_info& entry : replica.layers) {
        LayerSyncInfo layer;
        layer.setLayerId(static_cast<int>(entry.layer_id));
        layer.setServerGen(entry.server_generation);
        layer.setSyncDirection(public_direction(entry.direction));
        layers.append(layer);
    }
    return layers;
}

// Table name to layer id: a layer's table, and its attachment table (an
// entry of its own with the owning layer's id), both name the layer.
std::map<std::string, std::int64_t> table_name_to_layer_id(const Gdb::Sync_replica_info& replica)
{
    std::map<std::string, std::int64_t> names;
    for (const Gdb::Replica_layer_info& entry : replica.layers)
        if (!entry.dataset_name.empty())
            names[entry.dataset_name] = entry.layer_id;
    return names;
}

// The replica, or none without a cache or when the engine cannot read it.
std::optional<Gdb::Sync_replica_info> read_replica_info(
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache>& cache)
{
    if (!cache)
        return std::nullopt;
    return guarded_or(
        std::optional<Gdb::Sync_replica_info>(), [&] { return Gdb::replica_info(cache->database()); }, report_nothing);
}

// Acknowledges the pending upload. None pending means that this job's
// acknowledgement committed before a crash kept its record from saying so:
// that counts as done, or every resumed sync would fail on it and keep the
// job's folder for ever.
void acknowledge_pending_upload(Gdb::Database& database)
{
    try {
        database.acknowledge_upload();
    } catch (const Gdb::Replica_no_upload_to_acknowledge_exception&) { }
}

// The write in one transaction with the acknowledgement of the pending
// upload when `acknowledged` is given: a crash or a failure leaves both
// undone or both done, never the one without the other. Engine failures
// pass on, with nothing committed.
template <typename Write>
void write_acknowledging(Gdb::Database& database, bool* acknowledged, Write write)
{
    if (!acknowledged) {
        write();
        return;
    }
    auto transaction = database.begin_transaction();
    transaction->begin();
    acknowledge_pending_upload(database);
    if (!write())
        return; // rolled back with the acknowledgement
    transaction->commit();
    *acknowledged = true;
}

} // namespace

bool Geodatabase_impl::is_sync_enabled() const
{
    const std::optional<Gdb::Sync_replica_info> replica = read_replica_info(cache_);
    return replica && replica->replica_id != Gdb::Guid {};
}

QString Geodatabase_impl::replica_read_error() const
{
    if (!cache_)
        return QString();
    QString failure;
    if (guarded([&] { Gdb::replica_info(cache_->database()); }, [&](const char*) { failure = failure_text(); }))
        return QString();
    return QStringLiteral("Unable to read the replica of %1: %2")
        .arg(path_, failure.isEmpty() ? QStringLiteral("unknown failure") : failure);
}

bool Geodatabase_impl::has_local_edits() const
{
    if (!cache_)
        return false;
    return guarded_or(
        false, [&] { return Gdb::has_changed_tables(cache_->database(), 0); }, report_nothing);
}

std::optional<bool> Geodatabase_impl::unacknowledged_edits() const
{
    if (!cache_)
        return false;
    constexpr int since_acknowledged_upload = 2;
    return guarded_or(
        std::optional<bool>(),
        [&] { return std::optional<bool>(Gdb::has_changed_tables(cache_->database(), since_acknowledged_upload)); },
        report_nothing);
}

SyncModel Geodatabase_impl::sync_model() const
{
    const std::optional<Gdb::Sync_replica_info> replica = read_replica_info(cache_);
    return replica && replica->sync_model == 1 ? SyncModelLayer : SyncModelGeodatabase;
}

QString Geodatabase_impl::service_url() const
{
    const std::optional<Gdb::Sync_replica_info> replica = read_replica_info(cache_);
    return replica ? QString::fromStdString(replica->service_name) : QString();
}

SyncGeodatabaseParameters Geodatabase_impl::sync_geodatabase_parameters() const
{
    SyncGeodatabaseParameters parameters;
    const std::optional<Gdb::Sync_replica_info> replica = read_replica_info(cache_);
    if (!replica) {
        parameters.setSyncModel(SyncModelGeodatabase);
        return parameters;
    }
    parameters.setReplicaId(replica_id_text(replica->replica_id));
    parameters.setReplicaServerGen(replica->server_generation);
    parameters.setSyncDirection(public_direction(replica->direction));
    parameters.setSyncModel(replica->sync_model == 1 ? SyncModelLayer : SyncModelGeodatabase);
    parameters.setSyncLayers(layer_sync_infos(*replica));
    return parameters;
}

GenerateGeodatabaseParameters Geodatabase_impl::register_parameters() const
{
    QString id = QStringLiteral(""); // a null text would be written as null
    qint64 generation = 0;
    bool per_layer = false;
    QList<LayerSyncInfo> layers;
    if (const std::optional<Gdb::Sync_replica_info> replica = read_replica_info(cache_)) {
        id = replica_id_text(replica->replica_id);
        generation = replica->server_generation;
        per_layer = replica->sync_model == 1;
        layers = layer_sync_infos(*replica);
    }
    QVariantMap options { { QStringLiteral("refReplicaId"), id } };
    if (!per_layer) {
        options.insert(QStringLiteral("refReplicaServerGen"), generation);
    } else if (!layers.isEmpty()) {
        QVariantList generations;
        for (const LayerSyncInfo& layer : qAsConst(layers)) {
            QVariantMap object;
            json_to_variant_map(object, layer.toJson());
            generations.append(object);
        }
        options.insert(QStringLiteral("refLayerServerGens"), generations);
    }
    GenerateGeodatabaseParameters parameters;
    parameters.setRegisterExistingData(variant_map_to_json(options));
    return parameters;
}

bool Geodatabase_impl::update_replica(const GeodatabaseSyncStatusInfo& status, bool* acknowledged)
{
    if (!cache_)
        return false;
    return guarded_or(
        false,
        [&] {
            bool written = false;
            write_acknowledging(*cache_->database(), acknowledged, [&] { return written = write_replica(status); });
            return written;
        },
        report_nothing);
}

bool Geodatabase_impl::write_replica(const GeodatabaseSyncStatusInfo& status)
{
    // Read here, after an acknowledgement made in the same transaction.
    Gdb::Sync_replica_info replica = Gdb::replica_info(cache_->database());
    if (!status.replicaId().isEmpty()) {
        const std::optional<Gdb::Guid> id = Gdb::guid_from_string(status.replicaId().toStdString());
        if (!id)
            return false;
        replica.replica_id = *id;
    }
    if (replica.sync_model == 1) {
        const QMap<int, qint64> generations = status.layerServerGens();
        for (Gdb::Replica_layer_info& entry : replica.layers) {
            const auto generation = generations.constFind(static_cast<int>(entry.layer_id));
            if (generation != generations.constEnd())
                entry.server_generation = *generation;
        }
    } else if (status.replicaServerGen() >= 0) {
        replica.server_generation = status.replicaServerGen();
    }
    cache_->database()->apply_replica_info(replica);
    return true;
}

GeodatabaseFeatureTableEditErrors* Geodatabase_impl::import_server_delta(const QString& path, bool* acknowledged)
{
    if (!cache_)
        return nullptr;
    return guarded(
        [&]() -> GeodatabaseFeatureTableEditErrors* {
            const std::shared_ptr<Gdb::Database> database = cache_->database();
            const std::shared_ptr<Gdb::Database> delta = Gdb::Database::open(path.toStdString());
            write_acknowledging(*database, acknowledged, [&] {
                Gdb::apply_downloaded_delta(database, delta);
                return true;
            });
            for (const auto& source : cache_->data_sources())
                source->notify_changed({}, Vexa_runtimecore::Geometry::Envelope(), true);

            // The delta as it was opened for the import: a second open would
            // read its catalog again.
            const std::vector<Gdb::Sync_edit_error> records = Gdb::edit_errors(database, delta, true);
            const std::map<std::string, std::int64_t> layer_ids = table_name_to_layer_id(Gdb::replica_info(database));
            auto* errors = new GeodatabaseFeatureTableEditErrors;
            for (const Gdb::Sync_edit_error& record : records) {
                GeodatabaseEditError error = GeodatabaseEditError::from_engine(record);
                const auto layer = layer_ids.find(record.table_name);
                if (layer != layer_ids.end())
                    error.get_impl()->layer_id = static_cast<int>(layer->second);
                errors->add_error(error);
            }
            return errors;
        },
        report_nothing);
}

std::optional<bool> Geodatabase_impl::upload_awaits_acknowledgement() const
{
    if (!cache_)
        return std::nullopt;
    return guarded_or(
        std::optional<bool>(), [&] { return std::optional<bool>(cache_->database()->upload_awaits_acknowledgement()); },
        report_nothing);
}

bool Geodatabase_impl::acknowledge_upload()
{
    if (!cache_)
        return false;
    return guarded_or(
        false,
        [&] {
            acknowledge_pending_upload(*cache_->database());
            return true;
        },
        report_nothing);
}

} // namespace VexaRuntimeQt
