#include "portal/QmlPortalDownloadUserContent.h"

#include "geometry/QmlScriptOwned.h"
#include "portal/QmlPortalFolderInfo.h"
#include "portal/QmlPortalItemInfo.h"

QmlPortalDownloadUserContent::QmlPortalDownloadUserContent(QObject* parent)
    : QmlPortalTask(parent)
    , m_request(new VexaRuntimeQt::PortalDownloadUserContent(this))
    , m_folders([this] { return m_request->folders(); })
    , m_items([this] { return m_request->items(); })
{
    useTask(m_request);
}

QmlPortalDownloadUserContent::~QmlPortalDownloadUserContent()
{
    disconnect(m_request, nullptr, this, nullptr);
}

QmlPortalFolderInfo* QmlPortalDownloadUserContent::currentFolder() const
{
    return qmlScriptOwned(new QmlPortalFolderInfo(m_request->currentFolder()));
}

QQmlListProperty<QmlPortalFolderInfo> QmlPortalDownloadUserContent::folders()
{
    return m_folders.property(this);
}

QQmlListProperty<QmlPortalItemInfo> QmlPortalDownloadUserContent::items()
{
    return m_items.property(this);
}

QString QmlPortalDownloadUserContent::username() const
{
    return m_request->username();
}

void QmlPortalDownloadUserContent::setUsername(const QString& value)
{
    if (value == username())
        return;
    m_request->setUsername(value);
    emit usernameChanged();
}

void QmlPortalDownloadUserContent::downloadUserContent(const QString& folder)
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->downloadUserContent(folder); }, InProgress::Never);
}

void QmlPortalDownloadUserContent::emitAllChanged()
{
    m_folders.drop();
    m_items.drop();
    QmlPortalTask::emitAllChanged();
    emit currentFolderChanged();
    emit foldersChanged();
    emit itemsChanged();
    emit usernameChanged();
}
