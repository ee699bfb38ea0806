/*
 * Sends the table's pending adds, updates and deletes to the service in one applyEdits request and
 * settles the local change record by the reply. apply_feature_edits takes the upload moment and
 * gathers the edits on the calling thread, then hands its own copy of them to
 * run_apply_feature_edits on a pool thread. The worker posts the form, sorts the reply into
 * accepted id pairs and kept ids, and gives both to the engine before the renumbering and the
 * completion are queued to the table's thread. applying_feature_edits_ spans the whole run, so
 * every exit after it is set must pass through finish_feature_edits.
 */
#include "data/Geodatabase_feature_service_table_impl.h"

#include "core/guarded_call.h"
#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "data/Geodatabase_edit_error_impl.h"
#include "data/local_query.h"
#include "features/Feature.h"
#include "features/FeatureEditResult.h"
#include "geometry/geometry_json.h"
#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "query/online_task.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/sync/layer_upload.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "geodatabase/tables/Change_cursor.h"
#include "geodatabase/tables/Table.h"
#include "map_renderer/features/Data_source.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QUrl>
#include <QVariantList>
#include <QtConcurrent>

#include <exception>
#include <memory>
#include <vector>

namespace VexaRuntimeQt {

namespace {

constexpr int edit_operation_add = 1;
constexpr int edit_operation_update = 2;
constexpr int edit_operation_delete = 3;
// Past the archive step (1e-6 day, 86.4 ms) to which kept edits are re-dated.
constexpr qint64 kept_edit_delay_ms = 100;

// name=value pairs joined by "&", values as URL query components.
QByteArray form_body(const QList<QPair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Encoding both sides keeps a "&", "=" or "+" inside the JSON from being read as form
        // syntax. A field deletes with the value 7,9 becomes deletes=7%2C9.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// Keeps the positions of the reply's list: an entry that is not an object still adds an empty
// result, because adds are matched to their results by index. A missing key gives an empty list.
QList<FeatureEditResult> edit_results(const QVariantMap& reply, const QString& key)
{
    QList<FeatureEditResult> results;
    for (const QVariant& value : reply.value(key).toList()) {
        FeatureEditResult result;
        if (value.type() == QVariant::Map)
            result.setJson(variant_map_to_json(value.toMap()));
        results.append(result);
    }
    return results;
}

// One list is enough and it may be empty: a reply with only an empty addResults list passes, an
// empty object does not.
bool holds_result_lists(const QVariantMap& reply)
{
    for (const char* key : { "addResults", "updateResults", "deleteResults" })
        if (reply.value(QLatin1String(key)).type() == QVariant::List)
            return true;
    return false;
}

// The object id is the one the row has in this table, so a refused add is reported under its local
// id.
GeodatabaseEditError edit_error(qint64 object_id, const QString& global_id, int operation,
    const FeatureEditError& error, int layer_id)
{
    GeodatabaseEditError record;
    Geodatabase_edit_error_impl& impl = *record.get_impl();
    impl.object_id = object_id;
    impl.global_id = global_id;
    impl.edit_operation = operation;
    impl.error = error;
    impl.layer_id = layer_id;
    return record;
}

// Stands in for an add when the reply has no entry at its position, or when an entry that does not
// count as accepted carries no error of its own.
FeatureEditError no_result_error()
{
    return FeatureEditError(-1, QStringLiteral("The service returned no result for this edit."));
}

} // namespace

void Geodatabase_feature_service_table_impl::apply_feature_edits()
{
    if (url_.isEmpty()) {
        emit apply_feature_edits_complete({}, QStringLiteral("Service URL undefined"));
        return;
    }
    const auto source = data_source();
    if (read_only_ || !source) {
        emit apply_feature_edits_complete({}, QStringLiteral("Table has read only privileges"));
        return;
    }
    // A second request would send the same pending edits again.
    if (applying_feature_edits_.exchange(true)) {
        // Emitted directly, because finish_feature_edits would clear the flag that the running
        // upload still holds.
        emit apply_feature_edits_complete({}, QStringLiteral("Apply edits already in progress"));
        return;
    }
    // The upload moment comes before the gathering: an edit made after it
    // is not sent and stays pending, as the engine keeps what follows the
    // moment.
    Feature_edits noted;
    std::int64_t moment = 0;
    // If this step fails, the report has already ended the run through finish_feature_edits, so
    // nothing is left to do but return.
    if (!guarded(
            [&] {
                // The attachment table's acknowledged generation is read at this point so that
                // keep_unsent_attachments can later tell whether finishing the feature upload
                // moved it.
                note_unsent_attachments(noted);
                moment = Vexa_runtimecore::Geodatabase::begin_layer_upload(source->database(), source->table_name());
            },
            local_failure_report([this](const QString& error) { finish_feature_edits({}, error); })))
        return;
    // The gathering returns a fresh record, so the attachment notes taken above have to be carried
    // over into it.
    Feature_edits edits = gather_feature_edits(moment, source->table_name());
    edits.attachment_table = noted.attachment_table;
    edits.attachments_acknowledged = noted.attachments_acknowledged;
    edits.unsent_attachments = std::move(noted.unsent_attachments);
    // The flag is already set, so an empty upload also ends through finish_feature_edits.
    // Otherwise each later call would be told that an upload is in progress.
    if (edits.adds.isEmpty() && edits.updates.isEmpty() && edits.deleted_ids.isEmpty()) {
        finish_feature_edits({}, QStringLiteral("No pending edits available"));
        return;
    }
    // The worker owns its copy of the edits but uses this table through a bare pointer.
    // Registering the future lets the destructor wait for the worker before the members go.
    futures().add_future(QtConcurrent::run([this, edits = std::move(edits)] { run_apply_feature_edits(edits); }));
}

// Records which attachment changes are still unsent and how far their table is acknowledged. A
// feature upload does not carry them, so they must still be pending after it.
void Geodatabase_feature_service_table_impl::note_unsent_attachments(Feature_edits& edits) const
{
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    const auto source = data_source();
    const std::shared_ptr<Gdb::Attachment_manager_> manager
        = source && source->table() ? source->table()->attachment_manager() : nullptr;
    // The edits stay untouched here, and their empty attachment list later makes
    // keep_unsent_attachments do nothing.
    if (!manager || !manager->has_attachment_table())
        return;
    edits.attachment_table = manager->attachment_table_name();
    edits.attachments_acknowledged = source->database()->generation_for_dataset(
        static_cast<int>(Gdb::Moment_kind::last_acknowledged_upload), edits.attachment_table);
    const QList<qint64> deleted_rows = changed_ids(2, true);
    // A deleted attachment (kind 2) is left out when its feature is deleted too. With feature 12
    // deleted, the deletion of an attachment of 12 is skipped, while that of an attachment of
    // feature 13 is noted.
    for (int kind = 0; kind < 3; ++kind)
        for (const QVariantMap& row : changed_attachments(kind, true))
            if (kind != 2 || !deleted_rows.contains(variant_to_int64(row.value(QStringLiteral("REL_OBJECTID")))))
                edits.unsent_attachments.push_back(variant_to_int64(row.value(QStringLiteral("ATTACHMENTID"))));
}

// Puts the noted attachment changes back to pending if finishing the feature upload acknowledged
// their table as well. Returns true only when it did so, which tells the caller that edits were
// dated anew.
bool Geodatabase_feature_service_table_impl::keep_unsent_attachments(const Feature_edits& edits)
{
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    if (edits.unsent_attachments.empty())
        return false;
    const auto database = data_source()->database();
    // An unchanged generation means that the attachment table was not acknowledged, so its changes
    // are still pending as they were.
    if (database->generation_for_dataset(
            static_cast<int>(Gdb::Moment_kind::last_acknowledged_upload), edits.attachment_table)
        == edits.attachments_acknowledged)
        return false;
    // No pairs are passed because no attachment was sent; every noted id goes in as kept.
    Gdb::finish_layer_upload(database, edits.upload_moment, edits.attachment_table, {}, edits.unsent_attachments);
    return true;
}

// Turns the pending changes into the JSON texts to send, with the id of each text at the same
// index in a parallel list. Rows that cannot be read or written as JSON are left out of both
// lists.
Geodatabase_feature_service_table_impl::Feature_edits Geodatabase_feature_service_table_impl::gather_feature_edits(
    std::int64_t upload_moment, const std::string& table_name)
{
    Feature_edits edits;
    edits.upload_moment = upload_moment;
    edits.table_name = table_name;
    const QString id_field = object_id_field();
    const SpatialReference reference = spatial_reference();
    const bool with_geometry = allow_geometry_updates();
    // Since the last acknowledged upload: edits refused before are pending
    // again, and the moment just taken hides nothing.
    QList<qint64> added_ids = changed_ids(0, true);
    const QList<qint64> updated_ids = changed_ids(1, true);
    // A row the service never had (a negative id) goes as an add with its
    // latest values, also when the engine lists it among the updates only
    // (a refused add edited again): as an update it would be refused for
    // ever.
    for (const qint64 id : updated_ids)
        if (id < 0 && !added_ids.contains(id))
            added_ids.append(id);
    for (const qint64 id : added_ids) {
        const std::unique_ptr<Feature> feature(this->feature(id, {}));
        const QString text = feature ? feature->toJson(reference) : QString();
        // Skipping before either append keeps adds[k] and add_ids[k] about the same row, which the
        // matching of the reply relies on.
        if (text.isEmpty())
            continue;
        edits.adds.append(text);
        edits.add_ids.append(variant_to_int64(feature->attributeValue(id_field)));
    }
    for (const qint64 id : updated_ids) {
        // A row goes out once, as an add if it is in that list. With added ids -3 and updated ids
        // -3, -5 and 8, the adds become -3 and -5 and only 8 is sent as an update.
        if (added_ids.contains(id))
            continue;
        const std::unique_ptr<Feature> feature(this->feature(id, {}));
        if (!feature)
            continue;
        QVariantMap update;
        const QVariantMap attributes = feature->attributes();
        if (!attributes.isEmpty())
            update.insert(QStringLiteral("attributes"), attributes);
        const Geometry geometry = feature->geometry();
        // Without permission to change geometry, or with an empty one, the update carries the
        // attributes alone.
        if (with_geometry && !geometry.isEmpty()) {
            QVariantMap shape;
            json_to_variant_map(shape, geometry_to_json(geometry));
            update.insert(QStringLiteral("geometry"), shape);
        }
        const QString text = variant_map_to_json(update);
        if (text.isEmpty())
            continue;
        edits.updates.append(text);
        edits.update_ids.append(variant_to_int64(feature->attributeValue(id_field)));
    }
    // Negative ids are still in this list; run_apply_feature_edits drops them when it builds the
    // request.
    edits.deleted_ids = changed_ids(2, true);
    return edits;
}

// Runs on a pool thread and blocks there for the reply. A failed reply keeps every sent edit
// pending, while a usable one is settled edit by edit.
void Geodatabase_feature_service_table_impl::run_apply_feature_edits(const Feature_edits& edits)
{
    QList<QPair<QString, QString>> fields { { QStringLiteral("f"), QStringLiteral("json") } };
    // Collects every id that goes into the request, so that a failed reply can hand them all back
    // as kept.
    QList<qint64> sent_ids = edits.add_ids + edits.update_ids;
    if (!edits.adds.isEmpty())
        fields.append({ QStringLiteral("adds"), QLatin1Char('[') + edits.adds.join(QLatin1Char(',')) + QLatin1Char(']') });
    if (!edits.updates.isEmpty())
        fields.append(
            { QStringLiteral("updates"), QLatin1Char('[') + edits.updates.join(QLatin1Char(',')) + QLatin1Char(']') });
    QSet<qint64> sent_deletes;
    if (!edits.deleted_ids.isEmpty()) {
        QStringList deletes;
        for (const qint64 id : edits.deleted_ids) {
            // The service never had a row with a negative id, so there is nothing to delete there.
            // Deleted ids -4, 7 and 9 send "7,9", and -4 is not among the kept ids either.
            if (id < 0)
                continue;
            deletes.append(QString::number(id));
            sent_deletes.insert(id);
            sent_ids.append(id);
        }
        fields.append({ QStringLiteral("deletes"), deletes.join(QLatin1Char(',')) });
    }

    const auto source = data_source();
    // Closes the upload in the engine, for failures as well as successes: pairs are the accepted
    // edits, kept the ones to send again. With a moment of 5000 ms and something kept, it returns
    // only once the clock is past 5100.
    const auto acknowledge = [&](const std::vector<Vexa_runtimecore::Geodatabase::Id_pair>& pairs,
                                 const QList<qint64>& kept) {
        Vexa_runtimecore::Geodatabase::finish_layer_upload(source->database(), edits.upload_moment, edits.table_name,
            pairs, std::vector<std::int64_t>(kept.begin(), kept.end()));
        // Must follow the call above, since it checks whether that call moved the attachment
        // table's acknowledgement.
        const bool attachments_kept = keep_unsent_attachments(edits);
        // The engine dates kept edits one archive step (under 0.1 s) after
        // the moment. The next upload moment must lie past them, or the kept
        // edits would still count as pending once that upload is
        // acknowledged and be sent a third time.
        if (!kept.isEmpty() || attachments_kept)
            while (QDateTime::currentMSecsSinceEpoch() <= edits.upload_moment + kept_edit_delay_ms)
                QThread::msleep(10);
    };
    guarded(
        [&] {
            // The manager is registered with requests_ while it runs, which lets the destructor's
            // abort_all end a blocking request.
            Network_manager* manager = requests_.start();
            const Connect_message message(layer_id(), QUrl(url_ + QStringLiteral("/applyEdits")), credentials_, 0,
                form_body(fields), QStringLiteral("application/x-www-form-urlencoded"));
            const QString reply = QString::fromUtf8(manager->execute_connect_message(message));
            requests_.finish(manager);

            // An error, or anything but an object with result lists, accepted
            // nothing: every sent edit stays pending.
            ServiceError failure = online_task_reply_error(reply);
            QVariantMap results;
            if (failure.isEmpty() && (!json_to_variant_map(results, reply) || !holds_result_lists(results)))
                failure = ServiceError(-1, QStringLiteral("The service did not return a JSON object."), QString());
            if (!failure.isEmpty()) {
                // The edits are handed back before the end is told, because finishing clears the
                // flag and a new upload may then start and gather.
                acknowledge({}, sent_ids);
                finish_feature_edits({}, failure.message());
                return;
            }

            QList<GeodatabaseEditError> errors;
            std::vector<Vexa_runtimecore::Geodatabase::Id_pair> pairs;
            QList<qint64> kept;
            const QList<FeatureEditResult> adds = edit_results(results, QStringLiteral("addResults"));
            // The reply is matched by position here, as the service knows nothing of the local
            // ids. For add_ids -1 and -2 with the results "success, 501" and "refused", the pair
            // (-1, 501) is recorded and -2 is kept.
            for (int k = 0; k < edits.add_ids.size(); ++k) {
                const qint64 local = edits.add_ids[k];
                const FeatureEditResult result = k < adds.size() ? adds[k] : FeatureEditResult();
                // Only an explicit success with an id the service gave counts.
                if (result.success() && result.objectId() > 0) {
                    pairs.emplace_back(local, result.objectId());
                    continue;
                }
                kept.append(local);
                errors.append(edit_error(local, QString(), edit_operation_add,
                    result.error().isEmpty() ? no_result_error() : result.error(), layer_id()));
            }
            // Updates and deletes are matched by id: a result for an id never
            // sent is ignored, and a sent id without a success stays pending.
            const auto match = [&](const QString& key, const QSet<qint64>& sent, int operation) {
                QSet<qint64> accepted;
                for (const FeatureEditResult& result : edit_results(results, key)) {
                    const qint64 id = result.objectId();
                    // Passing over an id already accepted keeps a repeated result from adding a
                    // second pair.
                    if (!sent.contains(id) || accepted.contains(id))
                        continue;
                    if (result.success()) {
                        accepted.insert(id);
                        // The row already has its service id, so it is paired with itself: this
                        // marks it as accepted without renumbering it.
                        pairs.emplace_back(id, id);
                    } else {
                        // The id is not put into accepted, so the loop below keeps the edit
                        // pending.
                        errors.append(edit_error(id, result.globalId(), operation, result.error(), layer_id()));
                    }
                }
                for (const qint64 id : sent)
                    if (!accepted.contains(id))
                        kept.append(id);
            };
            match(QStringLiteral("deleteResults"), sent_deletes, edit_operation_delete);
            match(QStringLiteral("updateResults"), QSet<qint64>(edits.update_ids.begin(), edits.update_ids.end()),
                edit_operation_update);
            acknowledge(pairs, kept);
            // Holds only the ids that change: from the pairs (-1, 501) and (7, 7) it takes -1 to
            // 501.
            QHash<qint64, qint64> new_ids;
            for (const auto& [local, service] : pairs)
                if (local != service)
                    new_ids.insert(local, service);
            {
                // lookup_object_id reads this map under the same mutex. Inserting replaces an
                // older entry, so a local id that was used again leads to its newest service id.
                QMutexLocker lock(&uploaded_ids_mutex_);
                uploaded_ids_.insert(new_ids);
            }
            // The features this table took over are the table thread's; they
            // take their service ids there before the end is told, so that a
            // caller reads the new ids from its completion on.
            QMetaObject::invokeMethod(
                this,
                [this, new_ids, errors] {
                    renumber_owned_features(new_ids);
                    finish_feature_edits(errors, QString());
                },
                Qt::QueuedConnection);
        },
        local_failure_report([this](const QString& error) { finish_feature_edits({}, error); }));
}

void Geodatabase_feature_service_table_impl::finish_feature_edits(
    const QList<GeodatabaseEditError>& errors, const QString& error)
{
    // Cleared before the signal, so that a directly connected slot can start the next upload at
    // once.
    applying_feature_edits_ = false;
    emit apply_feature_edits_complete(errors, error);
}

} // namespace VexaRuntimeQt
