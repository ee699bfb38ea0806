#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadUserInfo.h"

class QmlPortalUserInfo;

// Downloads a user's description (the signed-in user's without a name).
class QmlPortalDownloadUserInfo : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QmlPortalUserInfo* userInfo READ userInfo WRITE setUserInfo NOTIFY userInfoChanged)

public:
    explicit QmlPortalDownloadUserInfo(QObject* parent = nullptr);
    ~QmlPortalDownloadUserInfo() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QmlPortalUserInfo* userInfo() const;
    void setUserInfo(QmlPortalUserInfo* value);

    Q_INVOKABLE void downloadUserInfo(const QString& username = QString());

signals:
    void userInfoChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalDownloadUserInfo* m_request;
};
