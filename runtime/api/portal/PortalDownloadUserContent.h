#pragma once

#include "portal/PortalFolderInfo.h"
#include "portal/PortalItemInfo.h"
#include "portal/PortalTask.h"

#include <QList>

namespace VexaRuntimeQt {

// The signed-in user's items and folders, of the root folder or of one folder.
class PortalDownloadUserContent : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadUserContent(QObject* parent = nullptr);

    void downloadUserContent(const QString& folderId = QString());

    PortalFolderInfo currentFolder() const;
    QList<PortalFolderInfo> folders() const;
    // Each with its ownerFolder set to the current folder's id.
    QList<PortalItemInfo> items() const;
    QString username() const;
    void setUsername(const QString& username);
    void processResponse() override;
};

} // namespace VexaRuntimeQt
