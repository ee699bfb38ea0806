#pragma once

#include "portal/QmlPortalFolderInfo.h"
#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalResultList.h"
#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadUserContent.h"

// Lists the signed-in user's folders and the items of one folder (the
// root without one); each item carries its folder as ownerFolder.
class QmlPortalDownloadUserContent : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QmlPortalFolderInfo* currentFolder READ currentFolder NOTIFY currentFolderChanged)
    Q_PROPERTY(QQmlListProperty<QmlPortalFolderInfo> folders READ folders NOTIFY foldersChanged)
    Q_PROPERTY(QQmlListProperty<QmlPortalItemInfo> items READ items NOTIFY itemsChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)

public:
    explicit QmlPortalDownloadUserContent(QObject* parent = nullptr);
    ~QmlPortalDownloadUserContent() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QmlPortalFolderInfo* currentFolder() const;
    QQmlListProperty<QmlPortalFolderInfo> folders();
    QQmlListProperty<QmlPortalItemInfo> items();
    QString username() const;
    void setUsername(const QString& value);

    Q_INVOKABLE void downloadUserContent(const QString& folder = QString());

signals:
    void currentFolderChanged();
    void foldersChanged();
    void itemsChanged();
    void usernameChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalDownloadUserContent* m_request;
    QmlPortalResultList<QmlPortalFolderInfo, VexaRuntimeQt::PortalFolderInfo> m_folders;
    QmlPortalResultList<QmlPortalItemInfo, VexaRuntimeQt::PortalItemInfo> m_items;
};
