/*
 * Starts a delete request from QML, with the request object and the itemId and success accessors
 * inherited from the item-request base.
 */
#include "portal/QmlPortalDeleteItem.h"

#include "portal/QmlPortalItemInfo.h"

QmlPortalDeleteItem::QmlPortalDeleteItem(QObject* parent)
    : QmlPortalItemRequest(parent)
{ }

void QmlPortalDeleteItem::deleteItem(QmlPortalItemInfo* itemInfo)
{
    if (!checkArgument(itemInfo, "itemInfo"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->deleteItem(itemInfo->value()); });
}
