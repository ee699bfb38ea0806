/*
 * Wraps one public portal user for QML as a single value held inside the wrapper. One macro list
 * drives the accessors: it is expanded here to declare them and again in the implementation to
 * define them, so the two cannot drift apart. The Q_PROPERTY lines and the signals are written out
 * by hand and have to be kept in step with that list. The base class reaches the same value
 * through restValue, so generic and typed access work on one state.
 */
#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

class QmlPortal;

#include "portal/PortalUserInfo.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_USER_INFO_PROPERTIES(X)                                                                          \
    X(QmlEnums::PortalAccess, access, setAccess, Access)                                                               \
    X(QDateTime, created, setCreated, DateTime)                                                                        \
    X(QString, culture, setCulture, Same)                                                                              \
    X(QString, description, setDescription, Same)                                                                      \
    X(QString, email, setEmail, Same)                                                                                  \
    X(QString, fullName, setFullName, Same)                                                                            \
    X(QDateTime, modified, setModified, DateTime)                                                                      \
    X(QString, orgId, setOrgId, Same)                                                                                  \
    X(QString, preferredView, setPreferredView, Same)                                                                  \
    X(QString, region, setRegion, Same)                                                                                \
    X(QString, role, setRole, Same)                                                                                    \
    X(QString, storageQuota, setStorageQuota, CountText)                                                               \
    X(QString, storageUsage, setStorageUsage, CountText)                                                               \
    X(QStringList, tags, setTags, Same)                                                                                \
    X(QString, thumbnail, setThumbnail, Same)                                                                          \
    X(QUrl, thumbnailUrl, setThumbnailUrl, Same)                                                                       \
    X(QString, username, setUsername, Same)

// A portal user; also the signed-in user of a portal.
class QmlPortalUserInfo : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::PortalAccess access READ access WRITE setAccess NOTIFY accessChanged)
    Q_PROPERTY(QDateTime created READ created WRITE setCreated NOTIFY createdChanged)
    Q_PROPERTY(QString culture READ culture WRITE setCulture NOTIFY cultureChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY fullNameChanged)
    Q_PROPERTY(QDateTime modified READ modified WRITE setModified NOTIFY modifiedChanged)
    Q_PROPERTY(QString orgId READ orgId WRITE setOrgId NOTIFY orgIdChanged)
    Q_PROPERTY(QString preferredView READ preferredView WRITE setPreferredView NOTIFY preferredViewChanged)
    Q_PROPERTY(QString region READ region WRITE setRegion NOTIFY regionChanged)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(QString storageQuota READ storageQuota WRITE setStorageQuota NOTIFY storageQuotaChanged)
    Q_PROPERTY(QString storageUsage READ storageUsage WRITE setStorageUsage NOTIFY storageUsageChanged)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(QString thumbnail READ thumbnail WRITE setThumbnail NOTIFY thumbnailChanged)
    Q_PROPERTY(QUrl thumbnailUrl READ thumbnailUrl WRITE setThumbnailUrl NOTIFY thumbnailUrlChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)

public:
    // Copies the public user into the wrapper. No portal is passed on here; that takes a call to
    // setPortal.
    explicit QmlPortalUserInfo(const VexaRuntimeQt::PortalUserInfo& value, QObject* parent = nullptr);
    ~QmlPortalUserInfo() override;

    // Gives the base class writable access to the very value the typed accessors use. The
    // reference points into this object and ends with it.
    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    // Typed, read-only view for C++ callers. It is a reference, not a copy, so it shows later
    // property writes and must not outlive the wrapper.
    const VexaRuntimeQt::PortalUserInfo& value() const { return m_value; }

    // Declares the accessors, one expansion per row. A new property needs a row in the list, a
    // Q_PROPERTY line and a signal: the row for region, for example, goes with the region property
    // and regionChanged. The implementation needs no edit, as it expands the same list.
    TF_QML_PORTAL_USER_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

    // Derives the thumbnail URLs from the portal (null: no portal) and emits
    // thumbnailUrlChanged once, whatever changed.
    Q_INVOKABLE void setPortal(QmlPortal* portal);

signals:
    // Change signals, one for each of the 17 properties and named in its NOTIFY clause. Renaming
    // one means changing that clause too, or moc rejects the class.
    void accessChanged();
    void createdChanged();
    void cultureChanged();
    void descriptionChanged();
    void emailChanged();
    void fullNameChanged();
    void modifiedChanged();
    void orgIdChanged();
    void preferredViewChanged();
    void regionChanged();
    void roleChanged();
    void storageQuotaChanged();
    void storageUsageChanged();
    void tagsChanged();
    void thumbnailChanged();
    // Also emitted by setPortal, since the URL depends on the portal as well as on the user;
    // bindings on it re-evaluate even if the URL came out the same.
    void thumbnailUrlChanged();
    void usernameChanged();

private:
    // The only state this class adds. The accessors, restValue and value all refer to it.
    VexaRuntimeQt::PortalUserInfo m_value;
};
