/*
 * Starts a download of a portal's description for QML and converts between the request's stored
 * response and the QML object.
 */
#include "portal/QmlPortalDownloadInfo.h"

#include "geometry/QmlScriptOwned.h"
#include "portal/QmlPortalInfo.h"

QmlPortalDownloadInfo::QmlPortalDownloadInfo(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadInfo(this))
{
    useTask(m_request);
}

QmlPortalDownloadInfo::~QmlPortalDownloadInfo()
{
    disconnect(m_request, nullptr, this, nullptr);
}

QmlPortalInfo* QmlPortalDownloadInfo::info() const
{
    // Builds a wrapper on each read; code that reads several fields does better to keep the object
    // than to read info again.
    return qmlScriptOwned(new QmlPortalInfo(m_request->info()));
}

void QmlPortalDownloadInfo::setInfo(QmlPortalInfo* value)
{
    // Null clears the response, and the signal follows even when the new value equals the old one.
    m_request->setResponseValue(
        value ? VexaRuntimeQt::PortalRestValue(value->value()) : VexaRuntimeQt::PortalRestValue());
    emit infoChanged();
}

void QmlPortalDownloadInfo::downloadInfo(const QString& id, const QString& culture, const QString& region)
{
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadInfo(id, culture, region); });
}

void QmlPortalDownloadInfo::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit infoChanged();
}
