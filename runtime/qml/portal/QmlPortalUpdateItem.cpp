#include "portal/QmlPortalUpdateItem.h"

#include "portal/QmlPortalItemInfo.h"

QmlPortalUpdateItem::QmlPortalUpdateItem(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalUpdateItem(this))
{
    useTask(m_request);
}

QmlPortalUpdateItem::~QmlPortalUpdateItem()
{
    disconnect(m_request, nullptr, this, nullptr);
}

QString QmlPortalUpdateItem::itemId() const
{
    return m_request->itemId();
}

void QmlPortalUpdateItem::setItemId(const QString& value)
{
    if (value == itemId())
        return;
    m_request->setItemId(value);
    emit itemIdChanged();
}

bool QmlPortalUpdateItem::success() const
{
    return m_request->success();
}

void QmlPortalUpdateItem::setSuccess(bool value)
{
    if (value == success())
        return;
    m_request->setSuccess(value);
    emit successChanged();
}

void QmlPortalUpdateItem::updateItem(QmlPortalItemInfo* itemInfo)
{
    if (!checkArgument(itemInfo, "itemInfo"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Started, [&] { m_request->updateItem(itemInfo->value()); });
}

void QmlPortalUpdateItem::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit itemIdChanged();
    emit successChanged();
}
