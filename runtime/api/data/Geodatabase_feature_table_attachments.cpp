// The attachments of a geodatabase table's rows: adding, replacing,
// deleting, reading and listing them in the background, each worker
// answering exactly once, and the attachment rows changed since the last
// synchronisation.

#include "data/Geodatabase_feature_table_impl.h"

#include "core/guarded_call.h"
#include "core/variant_to_json.h"
#include "data/GeodatabaseAttachment.h"
#include "data/Geodatabase_attachment_impl.h"
#include "data/Geodatabase_edit_error_impl.h"

#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "geodatabase/tables/Change_cursor.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Bound_row_value.h"
#include "map_renderer/features/Data_source.h"

#include <QtConcurrent>

#include <algorithm>
#include <memory>

namespace VexaRuntimeQt {

namespace gdb = Vexa_runtimecore::Geodatabase;

namespace {

ServiceError uninitialised_table_error()
{
    return ServiceError(-1, QStringLiteral("GeodatabaseFeatureTable not initialized"), QString());
}

// The braced text of a GUID; empty for the all-zero one, which is none.
QString attachment_guid_text(const gdb::Guid& guid)
{
    if (std::all_of(guid.begin(), guid.end(), [](std::uint8_t byte) { return byte == 0; }))
        return {};
    return QString::fromStdString(Geodatabase_feature_table_impl::Data_source::guid_to_text(guid));
}

} // namespace

Geodatabase_feature_table_impl::Attachment_input Geodatabase_feature_table_impl::Attachment_input::of(
    const GeodatabaseAttachment* attachment)
{
    Attachment_input input;
    if (attachment) {
        input.present = true;
        input.name = attachment->name();
        input.content_type = attachment->contentType();
        const QByteArray data = attachment->data();
        input.data.assign(data.begin(), data.end());
    }
    return input;
}

void Geodatabase_feature_table_impl::add_attachment(qint64 feature_id, GeodatabaseAttachment* attachment)
{
    // Copied now: the caller may delete its attachment before the worker runs.
    Attachment_input input = Attachment_input::of(attachment);
    futures_.add_future(QtConcurrent::run(
        [this, feature_id, input = std::move(input)]() mutable { run_add_attachment(feature_id, std::move(input)); }));
}

void Geodatabase_feature_table_impl::update_attachment(
    qint64 feature_id, qint64 attachment_id, GeodatabaseAttachment* attachment)
{
    Attachment_input input = Attachment_input::of(attachment);
    futures_.add_future(QtConcurrent::run([this, feature_id, attachment_id, input = std::move(input)]() mutable {
        run_update_attachment(feature_id, attachment_id, std::move(input));
    }));
}

void Geodatabase_feature_table_impl::delete_attachment(qint64 feature_id, qint64 attachment_id)
{
    futures_.add_future(
        QtConcurrent::run([this, feature_id, attachment_id] { run_delete_attachment(feature_id, attachment_id); }));
}

void Geodatabase_feature_table_impl::retrieve_attachment(qint64 feature_id, qint64 attachment_id)
{
    futures_.add_future(QtConcurrent::run([this, feature_id, attachment_id] {
        bool failed = false;
        GeodatabaseAttachment* attachment = read_attachment(feature_id, attachment_id, failed);
        if (!failed)
            deliver_attachment(attachment, attachment_id);
    }));
}

void Geodatabase_feature_table_impl::deliver_attachment(GeodatabaseAttachment* attachment, qint64 attachment_id)
{
    std::unique_ptr<GeodatabaseAttachment> held(attachment);
    if (held)
        held->moveToThread(thread());
    QMetaObject::invokeMethod(
        this,
        [this, held = std::move(held), attachment_id]() mutable {
            emit retrieve_attachment_complete(held.release(), attachment_id);
        },
        Qt::QueuedConnection);
}

void Geodatabase_feature_table_impl::query_attachment_infos(qint64 feature_id)
{
    futures_.add_future(QtConcurrent::run([this, feature_id] {
        bool failed = false;
        const QList<AttachmentInfo> infos = attachment_infos(feature_id, failed);
        if (!failed)
            emit query_attachment_infos_complete(infos);
    }));
}

gdb::Row_cursor Geodatabase_feature_table_impl::feature_row(Data_source& source, qint64 feature_id) const
{
    gdb::Query_filter filter;
    filter.set_where_clause(Data_source::quote_identifier(source.oid_field()) + " = " + std::to_string(feature_id));
    gdb::Row_cursor cursor = source.query(filter);
    if (!cursor || !cursor->next_row())
        return {};
    return cursor;
}

AttachmentEditResult Geodatabase_feature_table_impl::attachment_result(
    int operation, qint64 feature_id, qint64 attachment_id) const
{
    AttachmentEditResult result;
    Geodatabase_edit_error_impl& data = *result.get_impl();
    data.is_attachment = true;
    data.layer_id = layer_id();
    data.edit_operation = operation;
    data.object_id = feature_id;
    data.attachment_object_id = attachment_id;
    return result;
}

namespace {

void fail(AttachmentEditResult& result, const QString& message)
{
    result.set_success(false);
    result.get_impl()->error = FeatureEditError(-1, message);
}

} // namespace

void Geodatabase_feature_table_impl::run_add_attachment(qint64 feature_id, Attachment_input input)
{
    AttachmentEditResult result = attachment_result(1, feature_id, -1);
    const auto source = data_source();
    if (!input.present) {
        fail(result, QStringLiteral("No attachment specified."));
    } else if (!source) {
        fail(result, QStringLiteral("Unable to add attachment."));
    } else {
        guarded(
            [&] {
                const gdb::Row_cursor row = feature_row(*source, feature_id);
                if (!row) {
                    fail(result, QStringLiteral("Unable to add attachment."));
                } else {
                    if (!source->global_id_field().empty())
                        result.get_impl()->global_id = attachment_guid_text(row->get_global_id());
                    if (input.data.empty()) {
                        fail(result, QStringLiteral("Cannot add a zero-byte attachment."));
                    } else if (input.name.isEmpty()) {
                        fail(result, QStringLiteral("Cannot add an attachment with no name."));
                    } else if (input.content_type.isEmpty()) {
                        fail(result, QStringLiteral("Cannot add an attachment with no content type."));
                    } else {
                        const std::size_t before = row.query_attachments().size();
                        gdb::Attachment attachment(
                            input.name.toStdString(), input.content_type.toStdString(), std::move(input.data));
                        row.add_attachment(attachment);
                        const std::vector<gdb::Attachment> after = row.query_attachments();
                        if (after.size() > before) {
                            result.get_impl()->attachment_global_id = attachment_guid_text(after.back().global_id);
                            result.get_impl()->attachment_object_id = after.back().id;
                            result.set_success(true);
                        } else {
                            fail(result, QStringLiteral("There was an unknown error adding the attachment."));
                        }
                    }
                }
            },
            [&](const char*) { fail(result, QStringLiteral("There was an unknown error adding the attachment.")); });
    }
    emit add_attachment_complete(result);
}

void Geodatabase_feature_table_impl::run_update_attachment(
    qint64 feature_id, qint64 attachment_id, Attachment_input input)
{
    AttachmentEditResult result = attachment_result(2, feature_id, attachment_id);
    const auto source = data_source();
    if (!source) {
        fail(result, QStringLiteral("Unable to update attachment."));
    } else if (!input.present) {
        fail(result, QStringLiteral("The GeodatabaseAttachment argument is invalid so there is nothing to update."));
    } else {
        guarded(
            [&] {
                const gdb::Row_cursor row = feature_row(*source, feature_id);
                std::vector<gdb::Attachment> attachments;
                if (row)
                    attachments = row.query_attachments();
                const auto found = std::find_if(attachments.begin(), attachments.end(),
                    [attachment_id](const gdb::Attachment& attachment) { return attachment.id == attachment_id; });
                if (!row) {
                    fail(result, QStringLiteral("An error occurred while locating the feature to update."));
                } else if (found == attachments.end()) {
                    fail(result, QStringLiteral("The specified attachment to update was not found."));
                } else {
                    gdb::Attachment& attachment = *found;
                    result.get_impl()->global_id = attachment_guid_text(attachment.related_global_id);
                    result.get_impl()->attachment_global_id = attachment_guid_text(attachment.global_id);
                    bool changed = false;
                    if (!input.data.empty()) {
                        attachment.set_data(std::move(input.data));
                        changed = true;
                    }
                    if (!input.name.isEmpty()) {
                        attachment.name = input.name.toStdString();
                        changed = true;
                    }
                    if (!input.content_type.isEmpty()) {
                        attachment.content_type = input.content_type.toStdString();
                        changed = true;
                    }
                    if (changed) {
                        row.update_attachment(attachment);
                        result.set_success(true);
                    } else {
                        fail(result,
                            QStringLiteral(
                                "The attachment to update was located but no valid attributes were found to update."));
                    }
                }
            },
            [&](const char*) { fail(result, QStringLiteral("An unspecified error occurred.")); });
    }
    emit update_attachment_complete(result);
}

void Geodatabase_feature_table_impl::run_delete_attachment(qint64 feature_id, qint64 attachment_id)
{
    AttachmentEditResult result = attachment_result(3, feature_id, attachment_id);
    const auto source = data_source();
    if (!source) {
        fail(result, QStringLiteral("An unspecified error occurred."));
    } else {
        guarded(
            [&] {
                const gdb::Row_cursor row = feature_row(*source, feature_id);
                if (!row) {
                    fail(result, QStringLiteral("An error occurred while locating the feature to update."));
                } else {
                    const std::vector<gdb::Attachment> attachments = row.query_attachments();
                    const auto found = std::find_if(attachments.begin(), attachments.end(),
                        [attachment_id](const gdb::Attachment& attachment) { return attachment.id == attachment_id; });
                    // Deleting what the feature does not have is no success.
                    if (found == attachments.end()) {
                        fail(result, QStringLiteral("The specified attachment to delete was not found."));
                    } else {
                        result.get_impl()->global_id = attachment_guid_text(found->related_global_id);
                        result.get_impl()->attachment_global_id = attachment_guid_text(found->global_id);
                        row.delete_attachment(*found);
                        result.set_success(true);
                    }
                }
            },
            [&](const char*) { fail(result, QStringLiteral("An unspecified error occurred.")); });
    }
    emit delete_attachment_complete(result);
}

GeodatabaseAttachment* Geodatabase_feature_table_impl::read_attachment(
    qint64 feature_id, qint64 attachment_id, bool& failed)
{
    failed = false;
    const auto source = data_source();
    if (!source) {
        failed = true;
        emit retrieve_attachment_error(uninitialised_table_error(), attachment_id);
        return nullptr;
    }
    GeodatabaseAttachment* attachment = nullptr;
    const auto read = [&] {
        const gdb::Row_cursor row = feature_row(*source, feature_id);
        if (!row)
            return;
        for (const gdb::Attachment& stored : row.query_attachments()) {
            if (stored.id != attachment_id || !stored.has_data())
                continue;
            attachment = new GeodatabaseAttachment(new Geodatabase_attachment_impl(stored, nullptr), nullptr);
            break;
        }
    };
    const auto refuse = [&](const char*) {
        if (attachment)
            attachment->deleteLater();
        failed = true;
        emit retrieve_attachment_error(
            ServiceError(-1, QStringLiteral("Error retrieving attachmentId: %1").arg(attachment_id), QString()),
            attachment_id);
    };
    if (!guarded(read, refuse))
        return nullptr;
    return attachment;
}

QList<AttachmentInfo> Geodatabase_feature_table_impl::attachment_infos(qint64 feature_id, bool& failed)
{
    failed = false;
    const auto source = data_source();
    if (!source) {
        failed = true;
        emit query_attachment_infos_error(uninitialised_table_error());
        return {};
    }
    QList<AttachmentInfo> infos;
    const auto read = [&] {
        const gdb::Row_cursor row = feature_row(*source, feature_id);
        if (!row)
            return;
        for (const gdb::Attachment& stored : row.query_attachments()) {
            AttachmentInfo info;
            info.setJson(variant_map_to_json(QVariantMap { { QStringLiteral("id"), qint64(stored.id) },
                { QStringLiteral("contentType"), QString::fromStdString(stored.content_type) },
                { QStringLiteral("size"), stored.size },
                { QStringLiteral("name"), QString::fromStdString(stored.name) } }));
            infos.append(info);
        }
    };
    const auto refuse = [&](const char*) {
        failed = true;
        emit query_attachment_infos_error(ServiceError(
            -1, QStringLiteral("Error querying attachments for featureId: %1").arg(feature_id), QString()));
    };
    if (!guarded(read, refuse))
        return {};
    return infos;
}

QList<QVariantMap> Geodatabase_feature_table_impl::changed_attachments(int kind, bool since_acknowledged_upload) const
{
    const auto source = data_source();
    if (!source || !source->table())
        return {};
    QList<QVariantMap> rows;
    // Without change tracking there is nothing to list.
    if (!guarded(
            [&] {
                const std::shared_ptr<gdb::Attachment_manager_> manager = source->table()->attachment_manager();
                if (!manager || !manager->has_attachment_table())
                    return;
                gdb::Table& table = *manager->attachment_table();
                const gdb::Moment_kind since = since_acknowledged_upload ? gdb::Moment_kind::last_acknowledged_upload
                                                                         : gdb::Moment_kind::last_sync;
                gdb::Change_cursor cursor = kind == 0 ? table.query_added_since(since, std::nullopt, true)
                    : kind == 1                       ? table.query_updated_since(since, std::nullopt, true)
                                                      : table.query_deleted_since(since, std::nullopt, true);
                while (cursor.command && cursor.command->next_row()) {
                    gdb::Database_command& command = *cursor.command;
                    QVariantMap row { { QStringLiteral("ATTACHMENTID"),
                                          qint64(command.bound_value("ATTACHMENTID").get_int64()) },
                        { QStringLiteral("REL_OBJECTID"), qint64(command.bound_value("REL_OBJECTID").get_int64()) },
                        { QStringLiteral("CONTENT_TYPE"),
                            QString::fromStdString(command.bound_value("CONTENT_TYPE").get_string()) },
                        { QStringLiteral("ATT_NAME"),
                            QString::fromStdString(command.bound_value("ATT_NAME").get_string()) } };
                    QString global_id;
                    // Attachments linked by object id have no such column.
                    guarded(
                        [&] {
                            const gdb::Bound_row_value& value = command.bound_value("REL_GLOBALID");
                            if (!value.is_null())
                                global_id = attachment_guid_text(value.get_guid());
                        },
                        report_nothing);
                    row.insert(QStringLiteral("REL_GLOBALID"), global_id);
                    rows.append(row);
                }
            },
            report_nothing))
        return {};
    return rows;
}

QList<QVariantMap> Geodatabase_feature_table_impl::added_attachments() const
{
    return changed_attachments(0);
}

QList<QVariantMap> Geodatabase_feature_table_impl::updated_attachments() const
{
    return changed_attachments(1);
}

QList<QVariantMap> Geodatabase_feature_table_impl::deleted_attachments() const
{
    return changed_attachments(2);
}

} // namespace VexaRuntimeQt
