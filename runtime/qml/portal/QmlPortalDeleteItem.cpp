#include "portal/QmlPortalDeleteItem.h"

#include "portal/QmlPortalItemInfo.h"

QmlPortalDeleteItem::QmlPortalDeleteItem(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDeleteItem(this))
{
    useTask(m_request);
}

QmlPortalDeleteItem::~QmlPortalDeleteItem()
{
    disconnect(m_request, nullptr, this, nullptr);
}

QString QmlPortalDeleteItem::itemId() const
{
    return m_request->itemId();
}

void QmlPortalDeleteItem::setItemId(const QString& value)
{
    if (value == itemId())
        return;
    m_request->setItemId(value);
    emit itemIdChanged();
}

bool QmlPortalDeleteItem::success() const
{
    return m_request->success();
}

void QmlPortalDeleteItem::setSuccess(bool value)
{
    if (value == success())
        return;
    m_request->setSuccess(value);
    emit successChanged();
}

void QmlPortalDeleteItem::deleteItem(QmlPortalItemInfo* itemInfo)
{
    if (!checkArgument(itemInfo, "itemInfo"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->deleteItem(itemInfo->value()); });
}

void QmlPortalDeleteItem::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit itemIdChanged();
    emit successChanged();
}
