#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

class QmlPortal;

#include "portal/PortalGroupInfo.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_GROUP_INFO_PROPERTIES(X)                                                                         \
    X(QmlEnums::PortalAccess, access, setAccess, Access)                                                               \
    X(QDateTime, created, setCreated, DateTime)                                                                        \
    X(QString, description, setDescription, Same)                                                                      \
    X(QString, groupId, setGroupId, Same)                                                                              \
    X(bool, isInvitationOnly, setIsInvitationOnly, Same)                                                               \
    X(QDateTime, modified, setModified, DateTime)                                                                      \
    X(QString, owner, setOwner, Same)                                                                                  \
    X(QString, phone, setPhone, Same)                                                                                  \
    X(QString, snippet, setSnippet, Same)                                                                              \
    X(QStringList, tags, setTags, Same)                                                                                \
    X(QString, thumbnail, setThumbnail, Same)                                                                          \
    X(QUrl, thumbnailUrl, setThumbnailUrl, Same)                                                                       \
    X(QString, title, setTitle, Same)                                                                                  \
    X(QVariant, userMembership, setUserMembership, Same)

// A portal group. A whole-value change signals every property.
class QmlPortalGroupInfo : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::PortalAccess access READ access WRITE setAccess NOTIFY accessChanged)
    Q_PROPERTY(QDateTime created READ created WRITE setCreated NOTIFY createdChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString groupId READ groupId WRITE setGroupId NOTIFY groupIdChanged)
    Q_PROPERTY(bool isInvitationOnly READ isInvitationOnly WRITE setIsInvitationOnly NOTIFY isInvitationOnlyChanged)
    Q_PROPERTY(QDateTime modified READ modified WRITE setModified NOTIFY modifiedChanged)
    Q_PROPERTY(QString owner READ owner WRITE setOwner NOTIFY ownerChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString snippet READ snippet WRITE setSnippet NOTIFY snippetChanged)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(QString thumbnail READ thumbnail WRITE setThumbnail NOTIFY thumbnailChanged)
    Q_PROPERTY(QUrl thumbnailUrl READ thumbnailUrl WRITE setThumbnailUrl NOTIFY thumbnailUrlChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QVariant userMembership READ userMembership WRITE setUserMembership NOTIFY userMembershipChanged)

public:
    explicit QmlPortalGroupInfo(const VexaRuntimeQt::PortalGroupInfo& value, QObject* parent = nullptr);
    ~QmlPortalGroupInfo() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalGroupInfo& value() const { return m_value; }

    TF_QML_PORTAL_GROUP_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

    // Derives the thumbnail URLs from the portal (null: no portal) and emits
    // thumbnailUrlChanged once, whatever changed.
    Q_INVOKABLE void setPortal(QmlPortal* portal);

signals:
    void accessChanged();
    void createdChanged();
    void descriptionChanged();
    void groupIdChanged();
    void isInvitationOnlyChanged();
    void modifiedChanged();
    void ownerChanged();
    void phoneChanged();
    void snippetChanged();
    void tagsChanged();
    void thumbnailChanged();
    void thumbnailUrlChanged();
    void titleChanged();
    void userMembershipChanged();

protected:
    void emitValueChanged() override;

private:
    VexaRuntimeQt::PortalGroupInfo m_value;
};
