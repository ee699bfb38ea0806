/*
 * Starts a group download for QML and wraps the group held by the request in a QML object whenever
 * the property is read.
 */
#include "portal/QmlPortalDownloadGroupInfo.h"

#include "geometry/QmlScriptOwned.h"
#include "portal/QmlPortalGroupInfo.h"

QmlPortalDownloadGroupInfo::QmlPortalDownloadGroupInfo(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadGroupInfo(this))
{
    useTask(m_request);
}

QmlPortalDownloadGroupInfo::~QmlPortalDownloadGroupInfo()
{
    disconnect(m_request, nullptr, this, nullptr);
}

QmlPortalGroupInfo* QmlPortalDownloadGroupInfo::groupInfo() const
{
    // Every read makes a new wrapper, so two reads give two different objects.
    return qmlScriptOwned(new QmlPortalGroupInfo(m_request->groupInfo()));
}

void QmlPortalDownloadGroupInfo::setGroupInfo(QmlPortalGroupInfo* value)
{
    // Null replaces the stored response with an empty value. Both arms name PortalRestValue
    // because the conditional needs one common type.
    m_request->setResponseValue(
        value ? VexaRuntimeQt::PortalRestValue(value->value()) : VexaRuntimeQt::PortalRestValue());
    emit groupInfoChanged();
}

void QmlPortalDownloadGroupInfo::downloadGroupInfo(const QString& id)
{
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadGroupInfo(id); });
}

void QmlPortalDownloadGroupInfo::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit groupInfoChanged();
}
