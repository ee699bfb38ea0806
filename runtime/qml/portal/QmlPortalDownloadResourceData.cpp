/*
 * Starts a download of one resource's data from QML, passing the key on as given.
 */
#include "portal/QmlPortalDownloadResourceData.h"

QmlPortalDownloadResourceData::QmlPortalDownloadResourceData(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadResourceData(this))
{
    useTask(m_request);
}

QmlPortalDownloadResourceData::~QmlPortalDownloadResourceData()
{
    // Must run before ~QObject deletes the child request, while this object is still whole.
    disconnect(m_request, nullptr, this, nullptr);
}

void QmlPortalDownloadResourceData::downloadResourceData(const QString& key)
{
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadResourceData(key); });
}
