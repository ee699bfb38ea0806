#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadUserThumbnail.h"

class QmlPortalUserInfo;

// Downloads a user's thumbnail.
class QmlPortalDownloadUserThumbnail : public QmlPortalTask
{
    Q_OBJECT

public:
    explicit QmlPortalDownloadUserThumbnail(QObject* parent = nullptr);
    ~QmlPortalDownloadUserThumbnail() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    Q_INVOKABLE void downloadUserThumbnail(QmlPortalUserInfo* userInfo);

private:
    VexaRuntimeQt::PortalDownloadUserThumbnail* m_request;
};
