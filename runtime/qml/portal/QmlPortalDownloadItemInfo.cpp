/*
 * Starts an item description download for QML and exposes the answer as a QML object built from
 * the request on demand.
 */
#include "portal/QmlPortalDownloadItemInfo.h"

#include "geometry/QmlScriptOwned.h"
#include "portal/QmlPortalItemInfo.h"

QmlPortalDownloadItemInfo::QmlPortalDownloadItemInfo(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadItemInfo(this))
{
    useTask(m_request);
}

QmlPortalDownloadItemInfo::~QmlPortalDownloadItemInfo()
{
    disconnect(m_request, nullptr, this, nullptr);
}

QmlPortalItemInfo* QmlPortalDownloadItemInfo::itemInfo() const
{
    return qmlScriptOwned(new QmlPortalItemInfo(m_request->itemInfo()));
}

void QmlPortalDownloadItemInfo::setItemInfo(QmlPortalItemInfo* value)
{
    // Null is refused with a warning: the stored item stays and no signal is sent. The setters for
    // group and portal info differ, as there null clears the response.
    if (!value) {
        warnNullValue("itemInfo");
        return;
    }
    m_request->setResponseValue(value->value());
    emit itemInfoChanged();
}

void QmlPortalDownloadItemInfo::downloadItemInfo(const QString& itemId)
{
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadItemInfo(itemId); });
}

void QmlPortalDownloadItemInfo::emitAllChanged()
{
    QmlPortalTask::emitAllChanged();
    emit itemInfoChanged();
}
