/*
 * Loads a sync job's progress from its record file and writes it back whole after each step. The
 * constructor fills the members from the JSON; each setter changes them and ends in write(), which
 * saves everything to_json() makes of them. Members change before the write, so after a failure
 * they are ahead of the file until a later write succeeds.
 */
#include "data/Sync_recovery_record.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "data/job_recovery_files.h"
#include "data/sync_delta_files.h"
#include "vocabulary/latin1_literal.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

namespace recovery_key {

// These keys are the file's format: with one respelt, an older record would read as an empty text
// or a false flag, and a finished step would look undone.
constexpr QLatin1String upload_id { "uploadId"_latin1 };
constexpr QLatin1String client_delta_path { "clientDeltaPath"_latin1 };
constexpr QLatin1String created_client_delta { "createdClientDelta"_latin1 };
constexpr QLatin1String uploaded_client_delta { "uploadedClientDelta"_latin1 };
constexpr QLatin1String acknowledged_upload { "acknowledgedUpload"_latin1 };
constexpr QLatin1String sync_complete { "syncComplete"_latin1 };
constexpr QLatin1String sync_status_url { "syncStatusUrl"_latin1 };

} // namespace recovery_key

// A null text would be written as JSON null.
QString record_text(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

Sync_recovery_record::Sync_recovery_record(const QString& path)
    : path_(path)
{
    QVariantMap record;
    // On a failed read the members keep their defaults: no step done, no paths, readable_ false.
    if (!json_to_variant_map(record, read_recovery_file(path)))
        return;
    readable_ = true;
    upload_id_ = record.value(recovery_key::upload_id).toString();
    client_delta_path_ = record.value(recovery_key::client_delta_path).toString();
    // A missing key gives an invalid QVariant, so its flag reads false; the stored 0 and 1 read as
    // false and true.
    created_client_delta_ = record.value(recovery_key::created_client_delta).toBool();
    uploaded_client_delta_ = record.value(recovery_key::uploaded_client_delta).toBool();
    acknowledged_upload_ = record.value(recovery_key::acknowledged_upload).toBool();
    sync_complete_ = record.value(recovery_key::sync_complete).toBool();
    sync_status_url_ = record.value(recovery_key::sync_status_url).toString();
}

bool Sync_recovery_record::plan_client_delta(const QString& path)
{
    // created_client_delta_ is left as it is: a path without the flag marks a delta that may be
    // only partly written.
    client_delta_path_ = path;
    return write();
}

bool Sync_recovery_record::set_client_delta(const QString& path)
{
    client_delta_path_ = path;
    created_client_delta_ = true;
    return write();
}

bool Sync_recovery_record::set_upload_id(const QString& id)
{
    upload_id_ = id;
    // An upload implies a written delta, and with nothing to upload this call alone marks both
    // steps done.
    created_client_delta_ = true;
    uploaded_client_delta_ = true;
    return write();
}

bool Sync_recovery_record::set_sync_status_url(const QString& url)
{
    // Set before write(), which picks the flushed mode by this flag; the later set_acknowledged()
    // is then flushed too.
    sync_complete_ = true;
    sync_status_url_ = url;
    return write();
}

bool Sync_recovery_record::set_acknowledged()
{
    acknowledged_upload_ = true;
    return write();
}

bool Sync_recovery_record::rewrite()
{
    return write();
}

QString Sync_recovery_record::accepted_client_delta(const QString& geodatabase_folder) const
{
    return accepted_sync_delta(client_delta_path_, geodatabase_folder, sync_delta::client_prefix);
}

QString Sync_recovery_record::to_json() const
{
    // QVariantMap sorts by key, so the order of this list does not reach the file.
    const QVariantMap record {
        { recovery_key::upload_id, record_text(upload_id_) },
        { recovery_key::client_delta_path, record_text(client_delta_path_) },
        { recovery_key::created_client_delta, created_client_delta_ ? 1 : 0 },
        { recovery_key::uploaded_client_delta, uploaded_client_delta_ ? 1 : 0 },
        { recovery_key::acknowledged_upload, acknowledged_upload_ ? 1 : 0 },
        { recovery_key::sync_complete, sync_complete_ ? 1 : 0 },
        { recovery_key::sync_status_url, record_text(sync_status_url_) },
    };
    return variant_map_to_json(record);
}

bool Sync_recovery_record::write()
{
    // Until the job is submitted a lost or spoilt record costs a new delta
    // and a second upload, which the service only applies with the one
    // submission; once a record names the submitted job, every copy of it
    // must survive a power loss, or a resumed sync would submit the same
    // edits again.
    QString reason;
    if (write_recovery_file(
            path_, to_json(), sync_complete_ ? Recovery_write::flushed : Recovery_write::written, &reason)) {
        write_error_.clear();
        return true;
    }
    write_error_ = QStringLiteral("Unable to write the sync job's record %1: %2.").arg(path_, reason);
    return false;
}

} // namespace VexaRuntimeQt
