#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadItemThumbnail.h"

class QmlPortalItemInfo;

// Downloads an item's thumbnail. The signal itemThumbnailChanged is
// declared without a property; nothing emits it.
class QmlPortalDownloadItemThumbnail : public QmlPortalTask
{
    Q_OBJECT

public:
    explicit QmlPortalDownloadItemThumbnail(QObject* parent = nullptr);
    ~QmlPortalDownloadItemThumbnail() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    Q_INVOKABLE void downloadItemThumbnail(QmlPortalItemInfo* itemInfo);

signals:
    void itemThumbnailChanged();

private:
    VexaRuntimeQt::PortalDownloadItemThumbnail* m_request;
};
