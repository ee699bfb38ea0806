#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadInfo.h"

class QmlPortalInfo;

// Downloads a portal's own description (the signed-in portal's, or one by
// id), in a culture and region when given.
class QmlPortalDownloadInfo : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QmlPortalInfo* info READ info WRITE setInfo NOTIFY infoChanged)

public:
    explicit QmlPortalDownloadInfo(QObject* parent = nullptr);
    ~QmlPortalDownloadInfo() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QmlPortalInfo* info() const;
    void setInfo(QmlPortalInfo* value);

    Q_INVOKABLE void downloadInfo(
        const QString& id = QString(), const QString& culture = QString(), const QString& region = QString());

signals:
    void infoChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalDownloadInfo* m_request;
};
