/*
 * Runs tile cache estimates and exports for scripts by driving a public task and translating its
 * signals into properties. Each request passes through its own QmlTaskOperation, which refuses a
 * second start while one is running and holds the status that scripts read. Url and credentials
 * are fixed when a public task is built, so changing either goes through replaceTask, which swaps
 * the task, reconnects it and cancels what was running. The result slots first check that the
 * signal came from the current task.
 */
#include "tasks/QmlExportTileCacheTask.h"

#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "files/FileUtility.h"
#include "geometry/QmlScriptOwned.h"
#include "tasks/QmlExportTileCacheParameters.h"
#include "tasks/QmlExportTileCacheStatus.h"
#include "values/QmlUserCredentials.h"

#include "network/UserCredentials.h"
#include "tasks/ExportTileCacheTask.h"

#include <QUrl>

using VexaRuntimeQt::ExportTileCacheStatus;
using VexaRuntimeQt::ExportTileCacheTask;
using VexaRuntimeQt::UserCredentials;

// m_credentials is built from m_task, which works because m_task is declared before it in the
// class; members are initialized in declaration order.
QmlExportTileCacheTask::QmlExportTileCacheTask(QObject* parent)
    : QmlObject(parent)
    , m_task(new ExportTileCacheTask(QString(), nullptr, this))
    , m_credentials(new QmlUserCredentials(m_task->credentials(), this))
{
    // Registration lets Qt's meta-object system copy a status by type name, as a queued delivery
    // needs.
    qRegisterMetaType<VexaRuntimeQt::ExportTileCacheStatus>("VexaRuntimeQt::ExportTileCacheStatus");
    connectTask();
}

QmlExportTileCacheTask::~QmlExportTileCacheTask()
{
    // Called from the destructor body, while the members still exist. Child objects left to
    // QObject's own destructor would go only after the members had been destroyed.
    QmlTaskOperation::deleteTasksNewestFirst<ExportTileCacheTask>(this);
}

// Connections belong to one task object, so this has to run again for each new m_task.
void QmlExportTileCacheTask::connectTask()
{
    connect(m_task, &ExportTileCacheTask::tileCacheJobStatus, this, &QmlExportTileCacheTask::onTileCacheJobStatus);
    connect(
        m_task, &ExportTileCacheTask::exportTileCacheError, this, &QmlExportTileCacheTask::onExportTileCacheError);
    connect(m_task, &ExportTileCacheTask::exportTileCacheComplete, this,
        &QmlExportTileCacheTask::onExportTileCacheComplete);
    connect(m_task, &ExportTileCacheTask::estimateTileCacheSizeComplete, this,
        &QmlExportTileCacheTask::onEstimateTileCacheSizeComplete);
}

// The new task keeps the recovery folder; what the old one runs ends now,
// as its outcome no longer reaches this object.
void QmlExportTileCacheTask::replaceTask(UserCredentials* credentials)
{
    // Read before the swap, because afterwards m_task is the new task, which does not know the
    // folder yet.
    const QString recovery = m_task->recoveryDir();
    QmlTaskOperation::replaceTask(m_task, new ExportTileCacheTask(m_url, credentials, this), this);
    if (!recovery.isEmpty())
        m_task->setRecoveryDir(recovery);
    connectTask();
    // Both calls are made before either result is tested. Written as one condition with ||, a
    // cancelled export would keep the estimate from being cancelled.
    const bool exportCancelled = m_export.cancel();
    const bool estimateCancelled = m_estimate.cancel();
    if (exportCancelled || estimateCancelled) {
        // Set before the signal, as tileCacheErrors is read on exportStatusChanged. That is also
        // why this signal goes out when only the estimate was cancelled.
        m_errors = QStringList { QStringLiteral("Request cancelled") };
        emit exportStatusChanged();
    }
    if (estimateCancelled)
        emit estimateStatusChanged();
}

QString QmlExportTileCacheTask::url() const
{
    return m_task->url();
}

void QmlExportTileCacheTask::setUrl(const QString& url)
{
    // Must precede replaceTask: the credentials are taken from the old task while it is still the
    // current one, and are then handed to its successor.
    UserCredentials* credentials = QmlTaskOperation::keepCredentials(m_task->credentials(), m_task, this);
    // replaceTask builds the new task from m_url, so the member has to be set first.
    m_url = url;
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << QmlLogRedaction::shownUrl(QUrl(url));
    replaceTask(credentials);
    emit urlChanged();
}

QmlUserCredentials* QmlExportTileCacheTask::credentials() const
{
    return QmlUserCredentials::create(m_task->credentials(), nullptr);
}

void QmlExportTileCacheTask::setCredentials(QmlUserCredentials* credentials)
{
    // Kept by this wrapper: they outlive the public task that the next
    // write replaces.
    UserCredentials* adopted = QmlTaskOperation::adoptCredentials(credentials, this);
    // Leaves the task, any running job and the signal untouched when there is nothing to adopt.
    if (!adopted)
        return;
    m_credentials->adopt(adopted);
    // Keeps the current service address for the new task, as only the credentials change here.
    m_url = m_task->url();
    replaceTask(adopted);
    emit credentialsChanged();
}

QString QmlExportTileCacheTask::recoveryDir() const
{
    return m_task->recoveryDir();
}

void QmlExportTileCacheTask::setRecoveryDir(const QString& folder)
{
    if (folder == m_task->recoveryDir())
        return;
    m_task->setRecoveryDir(folder);
    emit recoveryDirChanged();
}

QString QmlExportTileCacheTask::estimatedSize() const
{
    return QString::number(m_estimatedSize, 10);
}

QmlEnums::ExportStatus QmlExportTileCacheTask::exportStatus() const
{
    return static_cast<QmlEnums::ExportStatus>(m_export.status());
}

QmlEnums::EstimateStatus QmlExportTileCacheTask::estimateStatus() const
{
    return static_cast<QmlEnums::EstimateStatus>(m_estimate.status());
}

QmlExportTileCacheStatus* QmlExportTileCacheTask::tileCacheJobStatus() const
{
    return qmlScriptOwned(new QmlExportTileCacheStatus(m_jobStatus, nullptr));
}

void QmlExportTileCacheTask::estimateTileCacheSize(const QVariant& parameters)
{
    // A refused start returns before the parameters are looked at and without a signal, so the
    // running estimate goes on undisturbed.
    if (!m_estimate.start(Q_FUNC_INFO, "estimate tile cache size"))
        return;
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << parameters;
    // Announced before the task is called, so that scripts see the running state ahead of any
    // outcome, even one reported during the call.
    emit estimateStatusChanged();
    m_task->estimateTileCacheSize(QmlExportTileCacheParameters::parametersFromVariant(parameters));
}

void QmlExportTileCacheTask::exportTileCache(const QVariant& parameters, const QString& path)
{
    if (!m_export.start(Q_FUNC_INFO, "export tile cache"))
        return;
    const QString resolved = FileUtility::resolvedPath(path);
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << parameters << resolved;
    emit exportStatusChanged();
    // The task receives parameters by value, converted at this moment; later changes to the
    // script's object do not reach the running export.
    m_task->exportTileCache(QmlExportTileCacheParameters::parametersFromVariant(parameters), resolved);
}

bool QmlExportTileCacheTask::fromCurrentTask() const
{
    // sender() is null when a slot is called directly instead of by a signal. Without the first
    // test, that null would match an m_task that has become null.
    return sender() && sender() == m_task.data();
}

void QmlExportTileCacheTask::onTileCacheJobStatus(const ExportTileCacheStatus& status)
{
    if (!fromCurrentTask())
        return;
    m_jobStatus = status;
    emit tileCacheJobStatusChanged();
}

void QmlExportTileCacheTask::onExportTileCacheError(const QStringList& errorStrings)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << errorStrings;
    if (!fromCurrentTask())
        return;
    m_errors = errorStrings;
    // The operations take a single error, so the lines are joined: "a" and "b" become one message
    // with a line break between them.
    const VexaRuntimeQt::ServiceError error(-1, errorStrings.join(QLatin1Char('\n')), QString());
    // Remembered before fail() ends the estimate; asked again at the end, it would no longer count
    // as running and its signal would be lost.
    const bool estimating = m_estimate.isInProgress();
    if (m_export.isInProgress())
        m_export.fail(error);
    if (estimating)
        m_estimate.fail(error);
    // tileCacheErrors is announced with the export's status signal.
    emit exportStatusChanged();
    if (estimating)
        emit estimateStatusChanged();
}

void QmlExportTileCacheTask::onExportTileCacheComplete(const QString& tileCachePath)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << tileCachePath;
    if (!fromCurrentTask())
        return;
    // Stored before the signal, since tileCachePath is announced by exportStatusChanged.
    m_tileCachePath = tileCachePath;
    m_export.complete();
    emit exportStatusChanged();
}

void QmlExportTileCacheTask::onEstimateTileCacheSizeComplete(qint64 size)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << size;
    if (!fromCurrentTask())
        return;
    // Stored first as well, because estimatedSize shares estimateStatusChanged with the status.
    m_estimatedSize = size;
    m_estimate.complete();
    emit estimateStatusChanged();
}
