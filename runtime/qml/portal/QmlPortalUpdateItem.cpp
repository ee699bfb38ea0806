/*
 * Passes an item's changes to the public request: a null item info is refused by name and starts
 * nothing.
 */
#include "portal/QmlPortalUpdateItem.h"

#include "portal/QmlPortalItemInfo.h"

QmlPortalUpdateItem::QmlPortalUpdateItem(QObject* parent)
    : QmlPortalItemRequest(parent)
{ }

void QmlPortalUpdateItem::updateItem(QmlPortalItemInfo* itemInfo)
{
    if (!checkArgument(itemInfo, "itemInfo"))
        return;
    // The lambda captures by reference, so it is valid only until updateItem returns.
    startRequest(Q_FUNC_INFO, WhileBusy::Started, [&] { m_request->updateItem(itemInfo->value()); });
}
