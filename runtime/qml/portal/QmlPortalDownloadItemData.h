/*
 * Declares the QML side of one item data download, adding a single call and no properties of its
 * own to the base task.
 */
#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadItemData.h"

class QmlPortalItemInfo;

// Downloads an item's data, as text or into the response file.
class QmlPortalDownloadItemData : public QmlPortalTask
{
    Q_OBJECT

public:
    explicit QmlPortalDownloadItemData(QObject* parent = nullptr);
    ~QmlPortalDownloadItemData() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    // A null item is ignored without a warning, so a caller gets no sign that nothing was started.
    Q_INVOKABLE void downloadItemData(QmlPortalItemInfo* itemInfo);

private:
    VexaRuntimeQt::PortalDownloadItemData* m_request;
};
