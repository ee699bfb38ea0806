#pragma once

#include "core/QmlEnums.h"
#include "core/QmlObject.h"
#include "tasks/QmlTaskOperation.h"

#include "tasks/ExportTileCacheStatus.h"

#include <QPointer>
#include <QStringList>

class QmlExportTileCacheStatus;
class QmlUserCredentials;

namespace VexaRuntimeQt {
class ExportTileCacheTask;
class UserCredentials;
} // namespace VexaRuntimeQt

// Takes tiles of a tiled map service offline: an estimate of the export's
// size and the export into a local file, each a server job the public task
// polls, with its own status; an estimate and an export may run together,
// but not two of one kind.
//
// The public task reports the failures of both through one signal, so a
// failure ends whichever of the two is running (each with its own status
// signal) and leaves alone one that is not. A new url or credentials
// replaces the public task: what runs on the old one ends Errored with
// "Request cancelled", as its outcome can no longer arrive.
class QmlExportTileCacheTask : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QString recoveryDir READ recoveryDir WRITE setRecoveryDir NOTIFY recoveryDirChanged)
    Q_PROPERTY(QString tileCachePath READ tileCachePath NOTIFY exportStatusChanged)
    Q_PROPERTY(QStringList tileCacheErrors READ tileCacheErrors NOTIFY exportStatusChanged)
    Q_PROPERTY(QString estimatedSize READ estimatedSize NOTIFY estimateStatusChanged)
    Q_PROPERTY(QmlEnums::ExportStatus exportStatus READ exportStatus NOTIFY exportStatusChanged)
    Q_PROPERTY(QmlEnums::EstimateStatus estimateStatus READ estimateStatus NOTIFY estimateStatusChanged)
    Q_PROPERTY(QmlExportTileCacheStatus* tileCacheJobStatus READ tileCacheJobStatus NOTIFY
            tileCacheJobStatusChanged)

public:
    explicit QmlExportTileCacheTask(QObject* parent = nullptr);
    ~QmlExportTileCacheTask() override;

    QString url() const;
    // Replaces the public task on every write.
    void setUrl(const QString& url);
    // A new wrapper of the public task's credentials on every read.
    QmlUserCredentials* credentials() const;
    // Anything but credentials is ignored.
    void setCredentials(QmlUserCredentials* credentials);
    QString recoveryDir() const;
    void setRecoveryDir(const QString& folder);
    QString tileCachePath() const { return m_tileCachePath; }
    QStringList tileCacheErrors() const { return m_errors; }
    // Base-10 text: the size does not fit a script number's exact range.
    QString estimatedSize() const;
    QmlEnums::ExportStatus exportStatus() const;
    QmlEnums::EstimateStatus estimateStatus() const;
    // A copy of the last poll's job status, a new object per read.
    QmlExportTileCacheStatus* tileCacheJobStatus() const;

    Q_INVOKABLE void estimateTileCacheSize(const QVariant& parameters);
    // A leading "~" or path variable of `path` is expanded.
    Q_INVOKABLE void exportTileCache(const QVariant& parameters, const QString& path);

signals:
    void urlChanged();
    void credentialsChanged();
    void recoveryDirChanged();
    void exportStatusChanged();
    void estimateStatusChanged();
    void tileCacheJobStatusChanged();

private slots:
    void onTileCacheJobStatus(const VexaRuntimeQt::ExportTileCacheStatus& status);
    void onExportTileCacheError(const QStringList& errorStrings);
    void onExportTileCacheComplete(const QString& tileCachePath);
    void onEstimateTileCacheSizeComplete(qint64 size);

private:
    void replaceTask(VexaRuntimeQt::UserCredentials* credentials);
    void connectTask();
    bool fromCurrentTask() const;

    QString m_url;
    QPointer<VexaRuntimeQt::ExportTileCacheTask> m_task;
    QmlUserCredentials* m_credentials;
    QmlTaskOperation m_export;
    QmlTaskOperation m_estimate;
    QString m_tileCachePath;
    QStringList m_errors;
    qint64 m_estimatedSize = 0;
    VexaRuntimeQt::ExportTileCacheStatus m_jobStatus;
};
