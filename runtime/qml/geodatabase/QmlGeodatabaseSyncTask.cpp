/*
 * Drives one public sync task for QML and turns its signals into properties. A generate or sync
 * call marks its status as in progress and hands converted parameters to the task; a handler later
 * stores the path, report or error and then emits the status signal those properties share.
 * Registrations go another way: each is a blocking call on the thread pool, counted in
 * m_registrations while it runs, and its errors land in the sync error and status. The public task
 * takes its url and credentials when it is made, so changing either replaces it, after the pool
 * runs have ended.
 */
#include "geodatabase/QmlGeodatabaseSyncTask.h"

#include "core/QmlLogging.h"
#include "files/FileUtility.h"
#include "geodatabase/QmlGenerateGeodatabaseParameters.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseFeatureTableEditErrors.h"
#include "geodatabase/QmlGeodatabaseSyncStatusInfo.h"
#include "geodatabase/QmlSyncGeodatabaseParameters.h"
#include "geometry/QmlScriptOwned.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "data/GeodatabaseSyncTask.h"
#include "data/Geodatabase_sync_task_impl.h"
#include "network/UserCredentials.h"

#include <QCoreApplication>
#include <QtConcurrent>

using namespace VexaRuntimeQt;

QmlGeodatabaseSyncTask::QmlGeodatabaseSyncTask(QObject* parent)
    : QmlObject(parent)
    , m_task(new GeodatabaseSyncTask(this))
    , m_credentials(new QmlUserCredentials(this))
{
    connectTask();
}

QmlGeodatabaseSyncTask::~QmlGeodatabaseSyncTask()
{
    // The order matters: the runs must end and the task be disconnected before the posted events
    // are removed, or a call queued after the removal would still be waiting for this object.
    m_registrationRuns.waitForFinished();
    if (m_task)
        disconnect(m_task, nullptr, this, nullptr);
    // What the registration runs queued to this object before they ended
    // (their done call, the errors the task raised on their thread) goes
    // with it. The task, deleted after this body, waits for its own work,
    // which may run on this thread and take posted events meanwhile: they
    // would reach a wrapper already torn down.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

QObject* QmlGeodatabaseSyncTask::rtObject()
{
    return m_task;
}

const QObject* QmlGeodatabaseSyncTask::rtObject() const
{
    return m_task;
}

void QmlGeodatabaseSyncTask::setUrl(const QString& url)
{
    // Setting the same url again keeps the task and whatever it is doing.
    if (url == m_url)
        return;
    m_url = url;
    rebuildTask();
    emit urlChanged();
}

void QmlGeodatabaseSyncTask::setCredentials(QmlUserCredentials* credentials)
{
    // Null does not clear the credentials; the ones in use stay.
    if (!credentials)
        return;
    m_credentials->adopt(credentials->userCredentials());
    rebuildTask();
    emit credentialsChanged();
}

// The credentials outlive the old task: they are taken off it before it
// goes and handed to the new one.
void QmlGeodatabaseSyncTask::rebuildTask()
{
    // The runs still call the task they were started with, so it may not be replaced under them.
    // Their done calls are queued to this object, not connected to the task, so they still arrive
    // after the disconnect below and bring the count down.
    m_registrationRuns.waitForFinished();
    UserCredentials* credentials = m_credentials->userCredentials();
    // Credentials that are a child of the old task would be deleted with it.
    if (credentials && m_task && credentials->parent() == m_task)
        credentials->setParent(nullptr);
    if (m_task) {
        // deleteLater leaves the old task alive until the event loop runs again; without the
        // disconnect its late signals would pass for outcomes of the new one.
        disconnect(m_task, nullptr, this, nullptr);
        if (m_task->parent() == this)
            m_task->deleteLater();
    }
    m_task = new GeodatabaseSyncTask(m_url, credentials, this);
    // Credentials that already have another owner stay with it.
    if (credentials && !credentials->parent())
        credentials->setParent(m_task);
    connectTask();
}

// Needed for each new task, from the constructor and from rebuildTask alike, since connections end
// with the task they were made on.
void QmlGeodatabaseSyncTask::connectTask()
{
    connect(
        m_task, &GeodatabaseSyncTask::generateGeodatabaseComplete, this, &QmlGeodatabaseSyncTask::onGenerateComplete);
    connect(m_task, &GeodatabaseSyncTask::geodatabaseStatus, this, &QmlGeodatabaseSyncTask::onStatus);
    connect(m_task, &GeodatabaseSyncTask::syncGeodatabaseComplete, this, &QmlGeodatabaseSyncTask::onSyncComplete);
    connect(m_task, &GeodatabaseSyncTask::generateGeodatabaseError, this, &QmlGeodatabaseSyncTask::onGenerateError);
    connect(m_task, &GeodatabaseSyncTask::syncGeodatabaseError, this, &QmlGeodatabaseSyncTask::onSyncError);
    connect(m_task, &GeodatabaseSyncTask::geodatabaseError, this, &QmlGeodatabaseSyncTask::onRegistrationError);
}

QString QmlGeodatabaseSyncTask::recoveryDir() const
{
    // The folder is kept in the public task and not copied here, so setRecoveryDir compares with
    // what the task really holds.
    return m_task ? m_task->get_impl()->recovery_folder() : QString();
}

void QmlGeodatabaseSyncTask::setRecoveryDir(const QString& folder)
{
    if (!m_task || folder == recoveryDir())
        return;
    m_task->setRecoveryDir(folder);
    emit recoveryDirChanged();
}

QmlGeodatabaseFeatureTableEditErrors* QmlGeodatabaseSyncTask::syncErrors() const
{
    if (!m_syncErrors)
        return nullptr;
    // The wrapper takes a share of the report, so it stays readable in a script after the next
    // sync has replaced m_syncErrors.
    return qmlScriptOwned(new QmlGeodatabaseFeatureTableEditErrors(m_syncErrors, nullptr));
}

QmlGeodatabaseSyncStatusInfo* QmlGeodatabaseSyncTask::geodatabaseSyncStatusInfo() const
{
    return qmlScriptOwned(new QmlGeodatabaseSyncStatusInfo(m_status, nullptr));
}

QmlServiceError* QmlGeodatabaseSyncTask::generateGeodatabaseError() const
{
    return qmlScriptOwned(new QmlServiceError(m_generateError, nullptr));
}

QmlServiceError* QmlGeodatabaseSyncTask::syncGeodatabaseError() const
{
    return qmlScriptOwned(new QmlServiceError(m_syncError, nullptr));
}

void QmlGeodatabaseSyncTask::generateGeodatabase(const QVariant& parameters, const QString& filename, bool useCachedJob)
{
    // Only a generate in progress blocks a new one; after Completed or Errored the next call goes
    // through. The sync has its own status, so this check does not look at a running sync.
    if (m_generateStatus == QmlEnums::GenerateStatusInProgress) {
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "There is a geodatabase generate currently in progress."
                                        << "Please try again after the current operation completes.";
        return;
    }
    const QString path = FileUtility::resolvedPath(filename);
    const GenerateGeodatabaseParameters rtParameters = QmlGenerateGeodatabaseParameters::rtParameters(parameters);
    qCDebug(qmlGeodatabaseCategory).noquote()
        << Q_FUNC_INFO << path << "useCachedJob=" << useCachedJob << rtParameters.toJson();
    // Set before the call: an error raised inside it would otherwise be overwritten by InProgress,
    // and later generates would be refused.
    m_generateStatus = QmlEnums::GenerateStatusInProgress;
    emit generateStatusChanged();
    m_task->generateGeodatabase(rtParameters, path, useCachedJob);
}

void QmlGeodatabaseSyncTask::generateGeodatabase(const QVariant& parameters, const QString& filename)
{
    generateGeodatabase(parameters, filename, true);
}

void QmlGeodatabaseSyncTask::syncGeodatabase(const QVariant& parameters, QmlGeodatabase* geodatabase)
{
    if (m_syncStatus == QmlEnums::SyncStatusInProgress) {
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "There is a geodatabase sync currently in progress."
                                        << "Please try again after the current operation completes.";
        return;
    }
    const SyncGeodatabaseParameters rtParameters = QmlSyncGeodatabaseParameters::rtParameters(parameters);
    qCDebug(qmlGeodatabaseCategory).noquote()
        << Q_FUNC_INFO << m_url << (geodatabase ? geodatabase->serviceUrl() : QString()) << rtParameters.toJson();
    // Set before the call for the same reason as in generateGeodatabase.
    m_syncStatus = QmlEnums::SyncStatusInProgress;
    emit syncStatusChanged();
    m_task->syncGeodatabase(rtParameters, geodatabase ? geodatabase->rtGeodatabase() : nullptr);
}

void QmlGeodatabaseSyncTask::registerGeodatabase(QmlGeodatabase* geodatabase)
{
    runRegistration(false, geodatabase);
}

void QmlGeodatabaseSyncTask::unregisterGeodatabase(QmlGeodatabase* geodatabase)
{
    runRegistration(true, geodatabase);
}

// The public calls wait for the service: on the GUI thread they would
// freeze the application for as long as the network takes.
void QmlGeodatabaseSyncTask::runRegistration(bool unregister, QmlGeodatabase* geodatabase)
{
    // Raised before the run starts, so that an error from it finds the count above zero. With two
    // runs the count is 2; the first one's done call makes it 1, and the second one's error is
    // still taken.
    ++m_registrations;
    // The run may have to wait for a free pool thread; an object deleted by then reads as null
    // through its QPointer instead of dangling.
    QPointer<GeodatabaseSyncTask> task = m_task;
    QPointer<Geodatabase> rtGeodatabase = geodatabase ? geodatabase->rtGeodatabase() : nullptr;
    QPointer<QmlGeodatabaseSyncTask> self = this;
    m_registrationRuns.addFuture(QtConcurrent::run([task, rtGeodatabase, unregister, self] {
        if (task) {
            if (unregister)
                task->unregisterGeodatabase(rtGeodatabase);
            else
                task->registerGeodatabase(rtGeodatabase);
        }
        // Queued, so the count changes only on this object's thread and needs no lock. An error
        // the task raised during the run was queued to this object earlier from the same thread,
        // so it is handled before the count falls.
        if (self)
            QMetaObject::invokeMethod(self, "onRegistrationDone", Qt::QueuedConnection);
    }));
}

void QmlGeodatabaseSyncTask::cancelJob(QmlGeodatabaseSyncStatusInfo* status)
{
    if (status)
        m_task->cancelJob(status->statusInfo());
    // Both statuses go back to Ready, whichever job the report names and even when it is null, so
    // a new generate or sync is accepted again.
    m_generateStatus = QmlEnums::GenerateStatusReady;
    m_syncStatus = QmlEnums::SyncStatusReady;
    emit generateStatusChanged();
    emit syncStatusChanged();
}

void QmlGeodatabaseSyncTask::onGenerateComplete(const QString& path)
{
    // A result that could not be downloaded or was no geodatabase ends with
    // its error and then an empty path: no file arrived, so the generate
    // stays Errored with that error rather than turning Completed.
    if (path.isEmpty()) {
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "no geodatabase arrived";
        // An error already stored is kept; this one fills in so that Errored does not come with an
        // empty error.
        if (m_generateError.isEmpty())
            m_generateError = ServiceError(-1, QStringLiteral("The geodatabase was not downloaded."), QString());
        // When onGenerateError has already set Errored and told the scripts, the empty path that
        // follows stays silent, and one failure gives one signal.
        if (m_generateStatus != QmlEnums::GenerateStatusErrored) {
            m_generateStatus = QmlEnums::GenerateStatusErrored;
            emit generateStatusChanged();
        }
        return;
    }
    // Stored before the signal, because bindings read the path as soon as it is emitted.
    m_geodatabasePath = path;
    m_generateStatus = QmlEnums::GenerateStatusCompleted;
    emit generateStatusChanged();
}

void QmlGeodatabaseSyncTask::onGenerateError(const ServiceError& error)
{
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "code=" << error.code() << error.message() << error.details();
    m_generateError = error;
    m_generateStatus = QmlEnums::GenerateStatusErrored;
    emit generateStatusChanged();
}

void QmlGeodatabaseSyncTask::onStatus(const GeodatabaseSyncStatusInfo& status)
{
    m_status = status;
    emit geodatabaseSyncStatusInfoChanged();
}

void QmlGeodatabaseSyncTask::onSyncComplete(GeodatabaseFeatureTableEditErrors* errors)
{
    // A sync without errors answers null: the last sync's errors are not
    // this one's.
    if (errors)
        errors->setParent(nullptr);
    // The shared pointer now owns the report, which is why its parent was taken away first: a
    // parent would delete it a second time. Wrappers of the previous report keep their own share
    // of it.
    m_syncErrors.reset(errors);
    m_syncStatus = QmlEnums::SyncStatusCompleted;
    emit syncStatusChanged();
}

void QmlGeodatabaseSyncTask::onSyncError(const ServiceError& error)
{
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "code=" << error.code() << error.message() << error.details();
    m_syncError = error;
    m_syncStatus = QmlEnums::SyncStatusErrored;
    emit syncStatusChanged();
}

// Only a registration's failure: a generate or sync doubles its own errors
// on this signal, and those already arrived on their own.
void QmlGeodatabaseSyncTask::onRegistrationError(const ServiceError& error, const QString& text)
{
    if (m_registrations <= 0)
        return;
    // Some failures bring only a text; it is wrapped with code -1 so that the script still finds a
    // message in syncGeodatabaseError.
    m_syncError = error.isEmpty() ? ServiceError(-1, text, QString()) : error;
    m_syncStatus = QmlEnums::SyncStatusErrored;
    emit syncStatusChanged();
}

void QmlGeodatabaseSyncTask::onRegistrationDone()
{
    // A registration that succeeds shows in no status here; only the count falls, and at zero
    // onRegistrationError ignores errors again.
    --m_registrations;
}

#include "moc_QmlGeodatabaseSyncTask.cpp"
