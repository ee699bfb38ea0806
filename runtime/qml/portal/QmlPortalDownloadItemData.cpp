/*
 * Starts an item data download from QML, taking the item's value from its QML wrapper.
 */
#include "portal/QmlPortalDownloadItemData.h"

#include "portal/QmlPortalItemInfo.h"

QmlPortalDownloadItemData::QmlPortalDownloadItemData(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadItemData(this))
{
    useTask(m_request);
}

QmlPortalDownloadItemData::~QmlPortalDownloadItemData()
{
    disconnect(m_request, nullptr, this, nullptr);
}

void QmlPortalDownloadItemData::downloadItemData(QmlPortalItemInfo* itemInfo)
{
    // No item: nothing to download, nothing to report.
    if (!itemInfo)
        return;
    // The lambda holds itemInfo by reference to the parameter, so it is valid only until this
    // method returns.
    startRequest(Q_FUNC_INFO, WhileBusy::Started, [&] { m_request->downloadItemData(itemInfo->value()); });
}
