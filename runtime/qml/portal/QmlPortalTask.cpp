#include "portal/QmlPortalTask.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "geometry/QmlScriptOwned.h"
#include "portal/QmlPortal.h"
#include "portal/QmlPortalProgressInfo.h"
#include "values/QmlServiceError.h"

#include "files/FileUtility.h"
#include "portal/Portal.h"
#include "portal/portal_enumerations.h"

namespace {

// "Request busy" of the portal errors.
constexpr int request_busy_code = 10;

} // namespace

QmlPortalTask::QmlPortalTask(QObject* parent)
    : QmlObject(parent)
{
    connectSignals(&m_embedded);
}

QmlPortalTask::~QmlPortalTask()
{
    disconnect(&m_embedded, nullptr, this, nullptr);
    if (m_task != &m_embedded)
        disconnect(m_task, nullptr, this, nullptr);
}

void QmlPortalTask::useTask(VexaRuntimeQt::PortalTask* task)
{
    m_task = task;
    attachRtObject(task);
    connectSignals(task);
}

void QmlPortalTask::connectSignals(VexaRuntimeQt::PortalTask* task)
{
    using VexaRuntimeQt::PortalTask;
    connect(task, &PortalTask::requestComplete, this, &QmlPortalTask::onRequestComplete);
    connect(task, &PortalTask::requestError, this, &QmlPortalTask::onRequestError);
    connect(task, &PortalTask::requestProgress, this, &QmlPortalTask::onRequestProgress);
}

VexaRuntimeQt::PortalTask* QmlPortalTask::portalTask()
{
    return m_task;
}

const VexaRuntimeQt::PortalTask* QmlPortalTask::portalTask() const
{
    return m_task;
}

QObject* QmlPortalTask::rtObject()
{
    return m_task == &m_embedded ? nullptr : m_task;
}

const QObject* QmlPortalTask::rtObject() const
{
    return m_task == &m_embedded ? nullptr : m_task;
}

QString QmlPortalTask::runtimeJsonText() const
{
    return portalTask()->responseJson();
}

// Replaces the response object; the raw text stays, though its signal goes
// with the others.
void QmlPortalTask::setJson(const QVariantMap& json)
{
    VexaRuntimeQt::PortalRestValue response;
    response.setJson(QmlJsonUtility::toJsonString(json));
    portalTask()->setResponseValue(response);
    emitAllChanged();
}

QmlPortal* QmlPortalTask::portal() const
{
    VexaRuntimeQt::Portal* rtPortal = portalTask()->portal();
    return rtPortal ? qmlScriptOwned(new QmlPortal(rtPortal, nullptr)) : nullptr;
}

void QmlPortalTask::setPortal(QmlPortal* portal)
{
    if (!portal) {
        warnNullValue("portal");
        return;
    }
    portalTask()->setPortal(portal->rtPortal());
}

QString QmlPortalTask::requestPath() const
{
    return portalTask()->requestPath();
}

void QmlPortalTask::setRequestPath(const QString& path)
{
    if (path == requestPath())
        return;
    portalTask()->setRequestPath(path);
    emit requestPathChanged();
}

QUrl QmlPortalTask::responseFilename() const
{
    const QString path = portalTask()->responseFilename();
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

void QmlPortalTask::setResponseFilename(const QUrl& url)
{
    portalTask()->setResponseFilename(url.isEmpty() ? QString() : FileUtility::resolvedUrlPath(url, true));
    emit responseFilenameChanged();
}

QString QmlPortalTask::responseContentType() const
{
    return portalTask()->responseContentType();
}

void QmlPortalTask::setResponseContentType(const QString& type)
{
    if (type == responseContentType())
        return;
    portalTask()->setResponseContentType(type);
    emit responseContentTypeChanged();
}

QString QmlPortalTask::responseText() const
{
    return portalTask()->responseText();
}

void QmlPortalTask::setResponseText(const QString& text)
{
    if (text == responseText())
        return;
    portalTask()->setResponseText(text);
    emit responseTextChanged();
}

QmlServiceError* QmlPortalTask::requestError() const
{
    VexaRuntimeQt::ServiceError error;
    error.fromJson(portalTask()->responseJson());
    return qmlScriptOwned(new QmlServiceError(error, nullptr));
}

QmlPortalProgressInfo* QmlPortalTask::requestProgress() const
{
    return qmlScriptOwned(new QmlPortalProgressInfo(m_progress));
}

void QmlPortalTask::startRequest(
    const char* operation, WhileBusy whileBusy, const std::function<void()>& call, InProgress inProgress)
{
    if (whileBusy == WhileBusy::Refused && portalTask()->readyState() == VexaRuntimeQt::PortalReadyStateLoading) {
        qCWarning(qmlPortalCategory) << Q_FUNC_INFO << operation << "Request busy" << request_busy_code;
        return;
    }
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO << operation;
    if (inProgress == InProgress::BeforeCall)
        setStatus(QmlEnums::PortalRequestStatusInProgress);
    call();
    // A reply never ends within the call: a task loading now has sent.
    if (inProgress == InProgress::WhenSent && portalTask()->readyState() == VexaRuntimeQt::PortalReadyStateLoading)
        setStatus(QmlEnums::PortalRequestStatusInProgress);
    emitAllChanged();
}

bool QmlPortalTask::checkArgument(const QObject* argument, const char* name)
{
    if (argument)
        return true;
    raiseError(QmlEnums::CategoryParameter, QStringLiteral("%1 must not be null").arg(QLatin1String(name)));
    return false;
}

void QmlPortalTask::setStatus(QmlEnums::PortalRequestStatus status)
{
    m_status = status;
    emit requestStatusChanged();
}

void QmlPortalTask::emitAllChanged()
{
    emit jsonChanged();
    emit responseContentTypeChanged();
    emit responseTextChanged();
}

void QmlPortalTask::onRequestComplete()
{
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO;
    setStatus(QmlEnums::PortalRequestStatusCompleted);
    emitAllChanged();
}

void QmlPortalTask::onRequestError(const VexaRuntimeQt::ServiceError& error)
{
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO << error.code() << error.message();
    setStatus(QmlEnums::PortalRequestStatusErrored);
    emitAllChanged();
}

void QmlPortalTask::onRequestProgress(const VexaRuntimeQt::PortalProgressInfo& info)
{
    qCDebug(qmlPortalCategory) << Q_FUNC_INFO << info.estimatedFinishTime() << info.progressPercentage();
    m_progress = info;
    emit requestProgressChanged();
}
