#pragma once

#include "features/GeodatabaseResponseType.h"
#include "features/GeodatabaseStatus.h"

#include <QDateTime>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

// The state of one server job of offline sync, as the service reports it
// and as the sync task keeps it in its recovery files: job id, status,
// response type, the status and result URLs, times, the server generations
// (of the replica, or per layer) and the upload of the local delta. Copies
// are independent.
class GeodatabaseSyncStatusInfo
{
public:
    GeodatabaseSyncStatusInfo();
    GeodatabaseSyncStatusInfo(const GeodatabaseSyncStatusInfo& other);
    GeodatabaseSyncStatusInfo& operator=(const GeodatabaseSyncStatusInfo& other);
    GeodatabaseSyncStatusInfo& operator=(GeodatabaseSyncStatusInfo&& other) noexcept;
    ~GeodatabaseSyncStatusInfo();

    QString geodatabaseName() const;
    QString replicaId() const;
    QDateTime submissionTime() const;
    QDateTime lastUpdatedTime() const;
    GeodatabaseStatus status() const;
    void setStatus(GeodatabaseStatus status);
    QString resultsUrl() const;
    QString updateUrl() const;
    void setUpdateUrl(const QString& url);
    GeodatabaseResponseType responseType() const;
    void setResponseType(GeodatabaseResponseType type);
    // -1 until a reply names one.
    qint64 replicaServerGen() const;
    QMap<int, qint64> layerServerGens() const;
    QString jobId() const;
    void setJobId(const QString& id);
    qint64 deltaSize() const;
    void setDeltaSize(qint64 size);
    qint64 deltaUploadProgress() const;
    void setDeltaUploadProgress(qint64 progress);

    // A job status or result object of the service, or a stored record.
    // An "error" key makes the job Failed; "success" true without "error"
    // makes it Completed, "success" false Failed. Delta size and progress
    // are not read.
    void fromJson(const QString& json);
    // Keys in sorted order; "replicaServerGen" only when not negative,
    // "layerServerGens" only when there are any, the times only when valid,
    // "deltaSize" and "deltaUploadProgress" only while UploadingDelta.
    QString toJson() const;

    // The published texts, case-sensitive; an unknown text is Pending, and
    // so is the text of a value outside the table.
    static GeodatabaseStatus statusFromString(const QString& text);
    static QString statusToString(GeodatabaseStatus status);
    // An unknown text is Data; a value outside the table has the empty text.
    static GeodatabaseResponseType responseTypeFromString(const QString& text);
    static QString responseTypeToString(GeodatabaseResponseType type);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::GeodatabaseSyncStatusInfo)
