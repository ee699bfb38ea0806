#include "portal/QmlPortalShareItem.h"

#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalShareItemParameters.h"

QmlPortalShareItem::QmlPortalShareItem(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalShareItem(this))
{
    useTask(m_request);
}

QmlPortalShareItem::~QmlPortalShareItem()
{
    disconnect(m_request, nullptr, this, nullptr);
}

QString QmlPortalShareItem::itemId() const
{
    return m_request->itemId();
}

void QmlPortalShareItem::setItemId(const QString& value)
{
    if (value == itemId())
        return;
    m_request->setItemId(value);
    emit itemIdChanged();
}

void QmlPortalShareItem::shareItem(QmlPortalItemInfo* itemInfo, QmlPortalShareItemParameters* parameters)
{
    if (!checkArgument(itemInfo, "itemInfo") || !checkArgument(parameters, "parameters"))
        return;
    startRequest(
        Q_FUNC_INFO, WhileBusy::Started, [&] { m_request->shareItem(itemInfo->value(), parameters->value()); });
}

void QmlPortalShareItem::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit itemIdChanged();
}
