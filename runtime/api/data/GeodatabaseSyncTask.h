#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "features/GenerateGeodatabaseParameters.h"
#include "features/GeodatabaseSyncStatusInfo.h"
#include "features/SyncGeodatabaseParameters.h"

#include <QString>

namespace VexaRuntimeQt {

class Geodatabase;
class GeodatabaseFeatureTableEditErrors;
class Geodatabase_sync_task_impl;
class UserCredentials;

// Takes a sync-enabled feature service offline: generates a mobile
// geodatabase from it as a server job followed to its end, cancels such a
// job, and registers or unregisters a geodatabase's replica. Progress comes only as geodatabaseStatus; a job ends with
// its complete signal or its error signals. Destroying the task marks its jobs cancelled, stops their downloads and
// waits for its work.
class GeodatabaseSyncTask : public Object
{
    Q_OBJECT

public:
    // Credentials null: the task makes its own.
    GeodatabaseSyncTask(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit GeodatabaseSyncTask(QObject* parent = nullptr);
    ~GeodatabaseSyncTask() override;

    UserCredentials* credentials() const;
    // Where the jobs' recovery folders go; by default the folder of the
    // first geodatabase generated.
    void setRecoveryDir(const QString& folder);

    // With useCachedJob an earlier job of the same request that was
    // interrupted is followed again instead of a new one.
    void generateGeodatabase(
        const GenerateGeodatabaseParameters& parameters, const QString& geodatabasePath, const bool& useCachedJob);
    void cancelJob(const GeodatabaseSyncStatusInfo& statusInfo);
    // In the background: the local edits go up, the service's come down;
    // syncGeodatabaseComplete or the error signals end it.
    void syncGeodatabase(const SyncGeodatabaseParameters& parameters, Geodatabase* geodatabase);
    // Blocking: a copied geodatabase becomes a replica of its own; one
    // status (Completed or Failed) tells how it went.
    void registerGeodatabase(Geodatabase* geodatabase);
    // Blocking: the service forgets the geodatabase's replica.
    void unregisterGeodatabase(Geodatabase* geodatabase);

    // For the API's other packages.
    Geodatabase_sync_task_impl* get_impl() const { return m_impl; }

signals:
    void geodatabaseStatus(const VexaRuntimeQt::GeodatabaseSyncStatusInfo& statusInfo);
    void generateGeodatabaseComplete(const QString& geodatabasePath);
    void syncGeodatabaseComplete(VexaRuntimeQt::GeodatabaseFeatureTableEditErrors* editResults);
    void geodatabaseError(const VexaRuntimeQt::ServiceError& error, const QString& errorString);
    void generateGeodatabaseError(const VexaRuntimeQt::ServiceError& error);
    void syncGeodatabaseError(const VexaRuntimeQt::ServiceError& error);

private:
    void connect_impl();

    Geodatabase_sync_task_impl* m_impl;
};

} // namespace VexaRuntimeQt
