#include "data/Geodatabase_feature_service_table_impl.h"

#include "core/guarded_call.h"
#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "data/GeodatabaseAttachment.h"
#include "data/Geodatabase_edit_error_impl.h"
#include "data/local_query.h"
#include "features/FeatureEditResult.h"
#include "features/json_object_members.h"
#include "map/Layer_impl.h"
#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "query/online_task.h"

#include "common/json/JSON_parser.h"
#include "geodatabase/sync/layer_upload.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "map_renderer/features/Data_source.h"

#include <QDateTime>
#include <QThread>
#include <QUrl>
#include <QtConcurrent>

#include <exception>
#include <memory>

namespace VexaRuntimeQt {

namespace {

// Every entry of the reply's "attachmentInfos" names its id, name, content
// type and size, the members the table stores.
bool is_whole_attachment_list(const QString& reply)
{
    QVariantMap answer;
    if (!json_to_variant_map(answer, reply) || answer.value(QStringLiteral("attachmentInfos")).type() != QVariant::List)
        return false;
    for (const QVariant& entry : answer.value(QStringLiteral("attachmentInfos")).toList()) {
        const QVariantMap info = entry.toMap();
        const bool id_is_number = bounded_int64(info.value(QStringLiteral("id"))).has_value();
        if (entry.type() != QVariant::Map || !id_is_number || !info.contains(QStringLiteral("name"))
            || !info.contains(QStringLiteral("contentType")) || !info.contains(QStringLiteral("size")))
            return false;
    }
    return true;
}

// Past the archive step (1e-6 day, 86.4 ms) to which kept changes are
// re-dated.
constexpr qint64 kept_attachment_delay_ms = 100;

struct Attachment_change
{
    qint64 attachment_id = -1;
    qint64 feature_id = -1;
    QString feature_global_id;
    QString content_type;
    QString name;

    static Attachment_change of(const QVariantMap& row)
    {
        return { variant_to_int64(row.value(QStringLiteral("ATTACHMENTID"))),
            variant_to_int64(row.value(QStringLiteral("REL_OBJECTID"))),
            row.value(QStringLiteral("REL_GLOBALID")).toString(), row.value(QStringLiteral("CONTENT_TYPE")).toString(),
            row.value(QStringLiteral("ATT_NAME")).toString() };
    }
};

// The result object under the key; a list gives its first element.
FeatureEditResult service_attachment_result(const QVariantMap& reply, const QString& key)
{
    QVariant value = reply.value(key);
    if (value.type() == QVariant::List && !value.toList().isEmpty())
        value = value.toList().front();
    FeatureEditResult result;
    if (value.type() == QVariant::Map && !value.toMap().isEmpty())
        result.setJson(variant_map_to_json(value.toMap()));
    return result;
}

} // namespace

void Geodatabase_feature_service_table_impl::retrieve_attachment(qint64 feature_id, qint64 attachment_id)
{
    futures().add_future(QtConcurrent::run([this, feature_id, attachment_id] {
        bool failed = false;
        std::unique_ptr<GeodatabaseAttachment> local(read_attachment(feature_id, attachment_id, failed));
        if (local && !failed && local->isDataLocal()) {
            deliver_attachment(local.release(), attachment_id);
            return;
        }
        local.reset();
        Connect_message message(layer_id(),
            QUrl(url_ + QLatin1Char('/') + QString::number(feature_id) + QStringLiteral("/attachments/")
                + QString::number(attachment_id)),
            credentials_, 1, QByteArray(), QString());
        // The bytes themselves: no "f=json".
        message.rest_request = false;
        Network_manager* network = requests_.start();
        const QByteArray bytes = network->execute_connect_message(message);
        requests_.finish(network);
        if (const auto source = data_source(); source && !bytes.isEmpty()) {
            // Bytes the list did not announce are not stored.
            guarded(
                [&] {
                    source->set_attachment_data(
                        feature_id, attachment_id, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
                },
                report_nothing);
        }
        failed = false;
        std::unique_ptr<GeodatabaseAttachment> stored(read_attachment(feature_id, attachment_id, failed));
        if (!failed)
            deliver_attachment(stored.release(), attachment_id);
    }));
}

void Geodatabase_feature_service_table_impl::query_attachment_infos(qint64 feature_id)
{
    futures().add_future(QtConcurrent::run([this, feature_id] {
        bool failed = false;
        const QList<AttachmentInfo> local = attachment_infos(feature_id, failed);
        if (failed)
            return;
        if (!local.isEmpty()) {
            emit query_attachment_infos_complete(local);
            return;
        }
        const Connect_message message(layer_id(),
            QUrl(url_ + QLatin1Char('/') + QString::number(feature_id) + QStringLiteral("/attachments")), credentials_,
            1, QByteArray(), QString());
        Network_manager* network = requests_.start();
        const QString reply = QString::fromUtf8(network->execute_connect_message(message));
        requests_.finish(network);
        const ServiceError failure = online_task_reply_error(reply);
        if (!failure.isEmpty()) {
            emit query_attachment_infos_error(failure);
            return;
        }
        // A list with an entry the table cannot take (one without its id,
        // say) is no answer: the caller would take what the table had, an
        // empty list, for a feature without attachments.
        if (!is_whole_attachment_list(reply)) {
            emit query_attachment_infos_error(
                ServiceError(-1, QStringLiteral("The service's attachment list could not be read."), QString()));
            return;
        }
        if (const auto source = data_source()) {
            // A list the table cannot store (an attachment it holds
            // already, added here meanwhile) leaves what it had.
            guarded(
                [&] {
                    // The engine reads the reply's "attachmentInfos" itself.
                    Vexa_runtimecore::Common::JSON_parser parser(json_utf8(reply));
                    source->add_attachment_infos(parser, feature_id);
                },
                report_nothing);
        }
        failed = false;
        const QList<AttachmentInfo> stored = attachment_infos(feature_id, failed);
        if (!failed)
            emit query_attachment_infos_complete(stored);
    }));
}

void Geodatabase_feature_service_table_impl::apply_attachment_edits()
{
    futures().add_future(QtConcurrent::run([this] { run_apply_attachment_edits(); }));
}

void Geodatabase_feature_service_table_impl::run_apply_attachment_edits()
{
    if (url_.isEmpty()) {
        emit apply_attachment_edits_complete({}, QStringLiteral("Service URL undefined"));
        return;
    }
    const auto source = data_source();
    if (read_only_ || !source || !source->table()) {
        emit apply_attachment_edits_complete({}, QStringLiteral("Table has read only privileges"));
        return;
    }
    if (applying_attachment_edits_.exchange(true)) {
        emit apply_attachment_edits_complete({}, QStringLiteral("Apply attachment edits already in progress"));
        return;
    }
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    guarded(
        [&] {
            const std::shared_ptr<Gdb::Attachment_manager_> manager = source->table()->attachment_manager();
            if (!manager || !manager->has_attachment_table()) {
                finish_attachment_edits({}, QStringLiteral("No pending attachment edits available"));
                return;
            }
            const std::string table_name = manager->attachment_table_name();
            // The moment first, then the changes since the last acknowledged
            // upload: a change made meanwhile is not sent and stays pending.
            const std::int64_t moment = Gdb::begin_layer_upload(source->database(), table_name);
            const QList<QVariantMap> added = changed_attachments(0, true);
            const QList<QVariantMap> updated = changed_attachments(1, true);
            const QList<QVariantMap> deleted = changed_attachments(2, true);
            if (added.isEmpty() && updated.isEmpty() && deleted.isEmpty()) {
                finish_attachment_edits({}, QStringLiteral("No pending attachment edits available"));
                return;
            }

            QList<GeodatabaseEditError> errors;
            std::vector<Gdb::Id_pair> pairs;
            std::vector<std::int64_t> kept;
            Network_manager* network = requests_.start();
            const auto send = [&](const Connect_message& message) {
                return QString::fromUtf8(network->execute_connect_message(message));
            };
            // Only an explicit success counts; only a positive id the service
            // gave renumbers the local attachment.
            const auto judge = [&](const Attachment_change& change, const QString& reply, const QString& key,
                                   int operation) {
                const ServiceError failure = online_task_reply_error(reply);
                QVariantMap results;
                const FeatureEditResult result = failure.isEmpty() && json_to_variant_map(results, reply)
                    ? service_attachment_result(results, key)
                    : FeatureEditResult();
                // An add the service calls a success without naming the id it
                // gave is stored there: sent again it would be stored twice. It
                // is acknowledged under its local id, which the service never
                // had, and reported, since later changes of it cannot reach the
                // service.
                const bool taken = failure.isEmpty() && result.success();
                const bool unnamed_add = taken && operation == 1 && result.objectId() <= 0;
                if (taken) {
                    pairs.emplace_back(change.attachment_id,
                        operation == 1 && !unnamed_add ? result.objectId() : change.attachment_id);
                    if (!unnamed_add)
                        return;
                }
                GeodatabaseEditError record;
                Geodatabase_edit_error_impl& impl = *record.get_impl();
                impl.is_attachment = true;
                impl.object_id = change.feature_id;
                impl.global_id = change.feature_global_id;
                impl.layer_id = layer_id();
                impl.edit_operation = operation;
                if (!failure.isEmpty()) {
                    impl.error = FeatureEditError(failure.code(), failure.message());
                    impl.attachment_object_id = change.attachment_id;
                } else if (unnamed_add) {
                    impl.error
                        = FeatureEditError(-1, QStringLiteral("The service returned no id for the added attachment."));
                    impl.attachment_object_id = change.attachment_id;
                } else {
                    impl.error = result.error().isEmpty()
                        ? FeatureEditError(-1, QStringLiteral("The service returned no result for this attachment."))
                        : result.error();
                    impl.attachment_object_id = result.objectId();
                    impl.attachment_global_id = result.globalId();
                }
                errors.append(record);
                if (!unnamed_add)
                    kept.push_back(change.attachment_id);
            };
            const auto upload = [&](const QVariantMap& row, const QString& operation_name, int operation) {
                const Attachment_change change = Attachment_change::of(row);
                bool failed = false;
                const std::unique_ptr<GeodatabaseAttachment> attachment(
                    read_attachment(change.feature_id, change.attachment_id, failed));
                // Unreadable here, so not sent: it stays pending.
                if (!attachment || failed) {
                    kept.push_back(change.attachment_id);
                    return;
                }
                Connect_message message;
                message.method = 0;
                message.requester_id = layer_id();
                message.url = QUrl(
                    url_ + QLatin1Char('/') + QString::number(change.feature_id) + QLatin1Char('/') + operation_name);
                message.credentials = credentials_;
                // The multipart writer escapes quotes and line breaks of the
                // name and content type in the part's headers.
                message.file_name = change.name;
                message.file_field_name = QStringLiteral("attachment");
                message.content_type = change.content_type;
                message.body = attachment->data();
                if (operation == 2)
                    message.form_fields.insert(QStringLiteral("attachmentId"), QString::number(change.attachment_id));
                judge(change, send(message),
                    operation == 1 ? QStringLiteral("addAttachmentResult") : QStringLiteral("updateAttachmentResult"),
                    operation);
            };
            for (const QVariantMap& row : added)
                upload(row, QStringLiteral("addAttachment"), 1);
            for (const QVariantMap& row : deleted) {
                const Attachment_change change = Attachment_change::of(row);
                QUrl address(url_ + QLatin1Char('/') + QString::number(change.feature_id)
                    + QStringLiteral("/deleteAttachments"));
                const QString id = QString::number(change.attachment_id);
                add_query_item(address, QStringLiteral("attachmentIds"), id);
                const Connect_message message(layer_id(), address, credentials_, 0,
                    QByteArray("attachmentIds=") + QUrl::toPercentEncoding(id),
                    QStringLiteral("application/x-www-form-urlencoded"));
                judge(change, send(message), QStringLiteral("deleteAttachmentResults"), 3);
            }
            for (const QVariantMap& row : updated)
                upload(row, QStringLiteral("updateAttachment"), 2);
            requests_.finish(network);

            Gdb::finish_layer_upload(source->database(), moment, table_name, pairs, kept);
            {
                QMutexLocker lock(&uploaded_ids_mutex_);
                for (const auto& [local, service] : pairs)
                    if (local != service)
                        uploaded_attachment_ids_.insert(local, service);
            }
            if (!kept.empty())
                while (QDateTime::currentMSecsSinceEpoch() <= moment + kept_attachment_delay_ms)
                    QThread::msleep(10);
            finish_attachment_edits(errors, QString());
        },
        local_failure_report([this](const QString& error) { finish_attachment_edits({}, error); }));
}

void Geodatabase_feature_service_table_impl::finish_attachment_edits(
    const QList<GeodatabaseEditError>& errors, const QString& error)
{
    applying_attachment_edits_ = false;
    emit apply_attachment_edits_complete(errors, error);
}

} // namespace VexaRuntimeQt
