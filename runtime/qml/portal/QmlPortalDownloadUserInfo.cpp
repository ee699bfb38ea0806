#include "portal/QmlPortalDownloadUserInfo.h"

#include "geometry/QmlScriptOwned.h"
#include "portal/QmlPortalUserInfo.h"

QmlPortalDownloadUserInfo::QmlPortalDownloadUserInfo(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadUserInfo(this))
{
    useTask(m_request);
}

QmlPortalDownloadUserInfo::~QmlPortalDownloadUserInfo()
{
    disconnect(m_request, nullptr, this, nullptr);
}

QmlPortalUserInfo* QmlPortalDownloadUserInfo::userInfo() const
{
    return qmlScriptOwned(new QmlPortalUserInfo(m_request->userInfo()));
}

void QmlPortalDownloadUserInfo::setUserInfo(QmlPortalUserInfo* value)
{
    if (!value) {
        warnNullValue("userInfo");
        return;
    }
    m_request->setResponseValue(value->value());
}

void QmlPortalDownloadUserInfo::downloadUserInfo(const QString& username)
{
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadUserInfo(username); });
}

void QmlPortalDownloadUserInfo::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit userInfoChanged();
}
