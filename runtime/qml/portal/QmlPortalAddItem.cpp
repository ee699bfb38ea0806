/*
 * Lets QML start an add-item request and read or overwrite its folder, item id and success flag.
 * The wrapper keeps no copy of these values: getters and setters go straight to m_request, which
 * the constructor creates and passes to useTask(). addItem() checks its argument, then hands the
 * actual call to startRequest().
 */
#include "portal/QmlPortalAddItem.h"

#include "portal/QmlPortalItemInfo.h"

QmlPortalAddItem::QmlPortalAddItem(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalAddItem(this))
{
    useTask(m_request);
}

QmlPortalAddItem::~QmlPortalAddItem()
{
    // The request is a child of this object and is deleted only in ~QObject, after this body;
    // disconnecting here keeps a late signal from reaching a half-destroyed wrapper.
    disconnect(m_request, nullptr, this, nullptr);
}

QString QmlPortalAddItem::folder() const
{
    return m_request->folder();
}

void QmlPortalAddItem::setFolder(const QString& value)
{
    if (value == folder())
        return;
    m_request->setFolder(value);
    emit folderChanged();
}

QString QmlPortalAddItem::itemId() const
{
    return m_request->itemId();
}

void QmlPortalAddItem::setItemId(const QString& value)
{
    if (value == itemId())
        return;
    m_request->setItemId(value);
    emit itemIdChanged();
}

bool QmlPortalAddItem::success() const
{
    return m_request->success();
}

void QmlPortalAddItem::setSuccess(bool value)
{
    if (value == success())
        return;
    m_request->setSuccess(value);
    emit successChanged();
}

void QmlPortalAddItem::addItem(QmlPortalItemInfo* itemInfo)
{
    if (!checkArgument(itemInfo, "itemInfo"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Started, [&] { m_request->addItem(itemInfo->value()); });
}

void QmlPortalAddItem::emitAllChanged()
{
    // The base announces its own properties first; these signals go out without comparing old and
    // new values.
    QmlPortalTask::emitAllChanged();
    emit folderChanged();
    emit itemIdChanged();
    emit successChanged();
}
