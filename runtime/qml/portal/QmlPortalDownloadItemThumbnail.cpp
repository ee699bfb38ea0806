/*
 * Starts a thumbnail download from QML once the item argument has passed its check.
 */
#include "portal/QmlPortalDownloadItemThumbnail.h"

#include "portal/QmlPortalItemInfo.h"

QmlPortalDownloadItemThumbnail::QmlPortalDownloadItemThumbnail(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadItemThumbnail(this))
{
    useTask(m_request);
}

QmlPortalDownloadItemThumbnail::~QmlPortalDownloadItemThumbnail()
{
    disconnect(m_request, nullptr, this, nullptr);
}

void QmlPortalDownloadItemThumbnail::downloadItemThumbnail(QmlPortalItemInfo* itemInfo)
{
    if (!checkArgument(itemInfo, "itemInfo"))
        return;
    // Passes InProgress::Never in place of the default used by the other item downloads; a change
    // to that default therefore does not reach this call.
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadItemThumbnail(itemInfo->value()); },
        InProgress::Never);
}
