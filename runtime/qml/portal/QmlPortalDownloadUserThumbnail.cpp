#include "portal/QmlPortalDownloadUserThumbnail.h"

#include "portal/QmlPortalUserInfo.h"

QmlPortalDownloadUserThumbnail::QmlPortalDownloadUserThumbnail(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadUserThumbnail(this))
{
    useTask(m_request);
}

QmlPortalDownloadUserThumbnail::~QmlPortalDownloadUserThumbnail()
{
    disconnect(m_request, nullptr, this, nullptr);
}

void QmlPortalDownloadUserThumbnail::downloadUserThumbnail(QmlPortalUserInfo* userInfo)
{
    if (!checkArgument(userInfo, "userInfo"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadUserThumbnail(userInfo->value()); });
}
