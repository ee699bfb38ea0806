/*
 * Runs a publish request for QML and offers the resulting services as a list property. The request
 * is made once, in the constructor, registered through useTask() and reused by each publishItem()
 * call; the list callbacks read its services live.
 */
#include "portal/QmlPortalPublishItem.h"

#include "portal/QmlPortalPublishItemParameters.h"
#include "portal/QmlPortalServiceInfo.h"

#include <QQmlEngine>

QmlPortalPublishItem::QmlPortalPublishItem(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalPublishItem(this))
{
    useTask(m_request);
}

QmlPortalPublishItem::~QmlPortalPublishItem()
{
    // The request is a QObject child, deleted only after this class's part is gone, so its late
    // signals must be cut off first.
    disconnect(m_request, nullptr, this, nullptr);
}

QQmlListProperty<QmlPortalServiceInfo> QmlPortalPublishItem::services()
{
    // Only count and at are supplied, which makes the list read-only to script.
    return QQmlListProperty<QmlPortalServiceInfo>(
        this, nullptr, &QmlPortalPublishItem::serviceCount, &QmlPortalPublishItem::serviceAt);
}

int QmlPortalPublishItem::serviceCount(QQmlListProperty<QmlPortalServiceInfo>* list)
{
    return static_cast<QmlPortalPublishItem*>(list->object)->m_request->services().size();
}

// A new child of the publish wrapper on every read, given to the script
// engine.
QmlPortalServiceInfo* QmlPortalPublishItem::serviceAt(QQmlListProperty<QmlPortalServiceInfo>* list, int index)
{
    auto* self = static_cast<QmlPortalPublishItem*>(list->object);
    // One local list serves both the bounds check and the read, so the two cannot disagree.
    const QList<VexaRuntimeQt::PortalServiceInfo> all = self->m_request->services();
    if (index < 0 || index >= all.size())
        return nullptr;
    auto* service = new QmlPortalServiceInfo(all.at(index), self);
    QQmlEngine::setObjectOwnership(service, QQmlEngine::JavaScriptOwnership);
    return service;
}

void QmlPortalPublishItem::publishItem(QmlPortalPublishItemParameters* parameters)
{
    if (!checkArgument(parameters, "parameters"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Started, [&] { m_request->publishItem(parameters->value()); });
}

void QmlPortalPublishItem::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit servicesChanged();
}
