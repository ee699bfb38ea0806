#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

#include "portal/PortalFolderInfo.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_FOLDER_INFO_PROPERTIES(X)                                                                        \
    X(QDateTime, created, setCreated, DateTime)                                                                        \
    X(QString, folderId, setFolderId, Same)                                                                            \
    X(QString, title, setTitle, Same)                                                                                  \
    X(QString, username, setUsername, Same)

// One folder of a user's content.
class QmlPortalFolderInfo : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QDateTime created READ created WRITE setCreated NOTIFY createdChanged)
    Q_PROPERTY(QString folderId READ folderId WRITE setFolderId NOTIFY folderIdChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)

public:
    explicit QmlPortalFolderInfo(const VexaRuntimeQt::PortalFolderInfo& value, QObject* parent = nullptr);
    ~QmlPortalFolderInfo() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalFolderInfo& value() const { return m_value; }

    TF_QML_PORTAL_FOLDER_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

signals:
    void createdChanged();
    void folderIdChanged();
    void titleChanged();
    void usernameChanged();

private:
    VexaRuntimeQt::PortalFolderInfo m_value;
};
