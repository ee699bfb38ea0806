#pragma once

#include <QString>

namespace VexaRuntimeQt {

// How far one sync job got, kept in its job folder's
// "SyncProcessRecoveryInfo" so that an interrupted sync resumes at the first
// step not yet done: the client delta written, uploaded (with its upload
// id), the job submitted (with its status URL), the upload acknowledged.
// Every setter rewrites the whole file (0600, replaced whole), flushed to
// the disk once the record names a submitted job; a file that is missing,
// cut short or no JSON reads as a sync that did nothing yet.
class Sync_recovery_record
{
public:
    explicit Sync_recovery_record(const QString& path);

    QString path() const { return path_; }
    // Whether the file held a record when it was read: false when it was
    // missing, empty, cut short or no JSON object.
    bool readable() const { return readable_; }
    QString upload_id() const { return upload_id_; }
    QString client_delta_path() const { return client_delta_path_; }
    bool created_client_delta() const { return created_client_delta_; }
    bool uploaded_client_delta() const { return uploaded_client_delta_; }
    bool acknowledged_upload() const { return acknowledged_upload_; }
    bool sync_complete() const { return sync_complete_; }
    QString sync_status_url() const { return sync_status_url_; }

    // Each setter answers whether the file now says it; when not, the
    // file holds what it held before, which write_error() says why. The
    // caller must stop there: a job that goes on unrecorded would be taken
    // up from an older step and send its edits again.
    //
    // The delta is about to be written at the path: named before it exists,
    // so that what a crash leaves of it is found and removed.
    [[nodiscard]] bool plan_client_delta(const QString& path);
    // The delta is written: its path.
    [[nodiscard]] bool set_client_delta(const QString& path);
    // The delta is uploaded (an empty id when nothing was to upload).
    [[nodiscard]] bool set_upload_id(const QString& id);
    // The job is submitted: its status URL.
    [[nodiscard]] bool set_sync_status_url(const QString& url);
    [[nodiscard]] bool set_acknowledged();
    // The file written again as it stands: whether it can be written now.
    [[nodiscard]] bool rewrite();
    // "Unable to write the sync job's record <path>: <reason>." while the
    // file lags behind the record (its last write failed); else empty.
    QString write_error() const { return write_error_; }

    // The recorded client delta, when it is what a sync writes: a file
    // "client_delta_<digits>.geodatabase" directly in the geodatabase's
    // folder, no link. Anything else (a record edited to name another file)
    // is empty: the sync writes a new delta rather than upload that file.
    QString accepted_client_delta(const QString& geodatabase_folder) const;

    // The seven keys in sorted order, the flags as 0 and 1.
    QString to_json() const;

private:
    bool write();

    QString path_;
    QString upload_id_;
    QString client_delta_path_;
    bool created_client_delta_ = false;
    bool uploaded_client_delta_ = false;
    bool acknowledged_upload_ = false;
    bool sync_complete_ = false;
    QString sync_status_url_;
    QString write_error_;
    bool readable_ = false;
};

} // namespace VexaRuntimeQt
