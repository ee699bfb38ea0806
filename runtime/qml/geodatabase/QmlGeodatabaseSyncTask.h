#pragma once

#include "core/QmlObject.h"

#include "core/ServiceError.h"
#include "data/GeodatabaseSyncTask.h"
#include "features/GeodatabaseSyncStatusInfo.h"

#include <QFutureSynchronizer>
#include <QPointer>

#include <memory>

class QmlGeodatabase;
class QmlGeodatabaseFeatureTableEditErrors;
class QmlGeodatabaseSyncStatusInfo;
class QmlServiceError;
class QmlUserCredentials;

namespace VexaRuntimeQt {
class GeodatabaseFeatureTableEditErrors;
} // namespace VexaRuntimeQt

// Takes a local geodatabase offline and back through a sync-enabled
// feature service: generate, synchronise, register, unregister, cancel.
// The public task does the network, polling and file work off the GUI
// thread; this type refuses a second generate or sync while one runs and
// keeps each outcome in status, path, error and report properties. The
// registrations run on the thread pool too, and their failures show as an
// Errored sync status rather than on a signal nobody hears.
class QmlGeodatabaseSyncTask : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QString recoveryDir READ recoveryDir WRITE setRecoveryDir NOTIFY recoveryDirChanged)
    Q_PROPERTY(QmlGeodatabaseFeatureTableEditErrors* syncErrors READ syncErrors NOTIFY syncStatusChanged)
    Q_PROPERTY(QString geodatabasePath READ geodatabasePath NOTIFY generateStatusChanged)
    Q_PROPERTY(QmlEnums::SyncStatus syncStatus READ syncStatus NOTIFY syncStatusChanged)
    Q_PROPERTY(QmlEnums::GenerateStatus generateStatus READ generateStatus NOTIFY generateStatusChanged)
    Q_PROPERTY(QmlGeodatabaseSyncStatusInfo* geodatabaseSyncStatusInfo READ geodatabaseSyncStatusInfo NOTIFY
            geodatabaseSyncStatusInfoChanged)
    Q_PROPERTY(QmlServiceError* generateGeodatabaseError READ generateGeodatabaseError NOTIFY generateStatusChanged)
    Q_PROPERTY(QmlServiceError* syncGeodatabaseError READ syncGeodatabaseError NOTIFY syncStatusChanged)

public:
    explicit QmlGeodatabaseSyncTask(QObject* parent = nullptr);
    ~QmlGeodatabaseSyncTask() override;

    VexaRuntimeQt::GeodatabaseSyncTask* rtSyncTask() const { return m_task; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    QmlUserCredentials* credentials() const { return m_credentials; }
    void setCredentials(QmlUserCredentials* credentials);
    QString recoveryDir() const;
    void setRecoveryDir(const QString& folder);
    // New objects on every read, owned by the script engine.
    QmlGeodatabaseFeatureTableEditErrors* syncErrors() const;
    QString geodatabasePath() const { return m_geodatabasePath; }
    QmlEnums::SyncStatus syncStatus() const { return m_syncStatus; }
    QmlEnums::GenerateStatus generateStatus() const { return m_generateStatus; }
    QmlGeodatabaseSyncStatusInfo* geodatabaseSyncStatusInfo() const;
    QmlServiceError* generateGeodatabaseError() const;
    QmlServiceError* syncGeodatabaseError() const;

    Q_INVOKABLE void generateGeodatabase(const QVariant& parameters, const QString& filename, bool useCachedJob);
    Q_INVOKABLE void generateGeodatabase(const QVariant& parameters, const QString& filename);
    Q_INVOKABLE void syncGeodatabase(const QVariant& parameters, QmlGeodatabase* geodatabase);
    Q_INVOKABLE void registerGeodatabase(QmlGeodatabase* geodatabase);
    Q_INVOKABLE void unregisterGeodatabase(QmlGeodatabase* geodatabase);
    Q_INVOKABLE void cancelJob(QmlGeodatabaseSyncStatusInfo* status);

signals:
    void urlChanged();
    void credentialsChanged();
    void recoveryDirChanged();
    void syncStatusChanged();
    void generateStatusChanged();
    void geodatabaseSyncStatusInfoChanged();

private slots:
    void onGenerateComplete(const QString& path);
    void onGenerateError(const VexaRuntimeQt::ServiceError& error);
    void onStatus(const VexaRuntimeQt::GeodatabaseSyncStatusInfo& status);
    void onSyncComplete(VexaRuntimeQt::GeodatabaseFeatureTableEditErrors* errors);
    void onSyncError(const VexaRuntimeQt::ServiceError& error);
    void onRegistrationError(const VexaRuntimeQt::ServiceError& error, const QString& text);
    void onRegistrationDone();

private:
    void rebuildTask();
    void connectTask();
    void runRegistration(bool unregister, QmlGeodatabase* geodatabase);

    QPointer<VexaRuntimeQt::GeodatabaseSyncTask> m_task;
    QString m_url;
    QmlUserCredentials* m_credentials = nullptr;
    std::shared_ptr<VexaRuntimeQt::GeodatabaseFeatureTableEditErrors> m_syncErrors;
    QString m_geodatabasePath;
    QmlEnums::SyncStatus m_syncStatus = QmlEnums::SyncStatusReady;
    QmlEnums::GenerateStatus m_generateStatus = QmlEnums::GenerateStatusReady;
    VexaRuntimeQt::ServiceError m_generateError;
    VexaRuntimeQt::ServiceError m_syncError;
    VexaRuntimeQt::GeodatabaseSyncStatusInfo m_status;
    // Registrations running on the pool; their errors are this type's only
    // while one runs, so a generate's or sync's doubled report is ignored.
    int m_registrations = 0;
    // Waited for before the public task goes.
    QFutureSynchronizer<void> m_registrationRuns;
};
