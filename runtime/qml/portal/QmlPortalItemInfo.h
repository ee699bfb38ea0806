/*
 * Exposes a portal item to QML as typed properties over a single stored value. The property table
 * is the shared source: it is expanded with one macro to declare the accessors in the class, with
 * another to define them in the .cpp, and with a third to emit the change signals in
 * emitValueChanged(). The Q_PROPERTY lines and the signals are written out by hand, so a new
 * property needs a table row, a Q_PROPERTY and a signal whose names agree. The generic operations
 * inherited from QmlPortalRestValue, such as json or clear, reach the same stored value through
 * restValue().
 */
#pragma once

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlSpatialReference.h"
#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

class QmlPortal;

#include "portal/PortalItemInfo.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_ITEM_INFO_PROPERTIES(X)                                                                          \
    X(QmlEnums::PortalAccess, access, setAccess, Access)                                                               \
    X(QString, accessInformation, setAccessInformation, Same)                                                          \
    X(int, avgRating, setAvgRating, Same)                                                                              \
    X(bool, commentsEnabled, setCommentsEnabled, Same)                                                                 \
    X(QDateTime, created, setCreated, DateTime)                                                                        \
    X(QString, culture, setCulture, Same)                                                                              \
    X(QString, description, setDescription, Same)                                                                      \
    X(QmlEnvelope*, extent, setExtent, Custom)                                                                         \
    X(QString, file, setFile, Same)                                                                                    \
    X(QUrl, fileContentPath, setFileContentPath, AttachmentPath)                                                       \
    X(QString, fileContentText, setFileContentText, Same)                                                              \
    X(QString, itemId, setItemId, Same)                                                                                \
    X(QmlEnums::PortalItemType, itemType, setItemType, ItemType)                                                       \
    X(QString, licenseInfo, setLicenseInfo, Same)                                                                      \
    X(QDateTime, modified, setModified, DateTime)                                                                      \
    X(QString, name, setName, Same)                                                                                    \
    X(int, numComments, setNumComments, Same)                                                                          \
    X(int, numRatings, setNumRatings, Same)                                                                            \
    X(int, numViews, setNumViews, Same)                                                                                \
    X(QString, owner, setOwner, Same)                                                                                  \
    X(QString, ownerFolder, setOwnerFolder, Same)                                                                      \
    X(qint64, size, setSize, Same)                                                                                     \
    X(QString, snippet, setSnippet, Same)                                                                              \
    X(QmlSpatialReference*, spatialReference, setSpatialReference, Custom)                                             \
    X(QStringList, tags, setTags, Same)                                                                                \
    X(QString, thumbnail, setThumbnail, Same)                                                                          \
    X(QUrl, thumbnailContentPath, setThumbnailContentPath, AttachmentPath)                                             \
    X(QUrl, thumbnailUrl, setThumbnailUrl, Same)                                                                       \
    X(QString, title, setTitle, Same)                                                                                  \
    X(QStringList, typeKeywords, setTypeKeywords, Same)                                                                \
    X(QString, url, setUrl, Same)

// A portal item: its description, sharing, ratings, extent and type, and
// the local file and thumbnail that go with it when it is added or
// updated. A whole-value change signals every property.
class QmlPortalItemInfo : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::PortalAccess access READ access WRITE setAccess NOTIFY accessChanged)
    Q_PROPERTY(
        QString accessInformation READ accessInformation WRITE setAccessInformation NOTIFY accessInformationChanged)
    Q_PROPERTY(int avgRating READ avgRating WRITE setAvgRating NOTIFY avgRatingChanged)
    Q_PROPERTY(bool commentsEnabled READ commentsEnabled WRITE setCommentsEnabled NOTIFY commentsEnabledChanged)
    Q_PROPERTY(QDateTime created READ created WRITE setCreated NOTIFY createdChanged)
    Q_PROPERTY(QString culture READ culture WRITE setCulture NOTIFY cultureChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QmlEnvelope* extent READ extent WRITE setExtent NOTIFY extentChanged)
    Q_PROPERTY(QString file READ file WRITE setFile NOTIFY fileChanged)
    Q_PROPERTY(QUrl fileContentPath READ fileContentPath WRITE setFileContentPath NOTIFY fileContentPathChanged)
    Q_PROPERTY(QString fileContentText READ fileContentText WRITE setFileContentText NOTIFY fileContentTextChanged)
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(QmlEnums::PortalItemType itemType READ itemType WRITE setItemType NOTIFY itemTypeChanged)
    Q_PROPERTY(QString licenseInfo READ licenseInfo WRITE setLicenseInfo NOTIFY licenseInfoChanged)
    Q_PROPERTY(QDateTime modified READ modified WRITE setModified NOTIFY modifiedChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int numComments READ numComments WRITE setNumComments NOTIFY numCommentsChanged)
    Q_PROPERTY(int numRatings READ numRatings WRITE setNumRatings NOTIFY numRatingsChanged)
    Q_PROPERTY(int numViews READ numViews WRITE setNumViews NOTIFY numViewsChanged)
    Q_PROPERTY(QString owner READ owner WRITE setOwner NOTIFY ownerChanged)
    Q_PROPERTY(QString ownerFolder READ ownerFolder WRITE setOwnerFolder NOTIFY ownerFolderChanged)
    Q_PROPERTY(qint64 size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QString snippet READ snippet WRITE setSnippet NOTIFY snippetChanged)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference WRITE setSpatialReference NOTIFY
            spatialReferenceChanged)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(QString thumbnail READ thumbnail WRITE setThumbnail NOTIFY thumbnailChanged)
    Q_PROPERTY(QUrl thumbnailContentPath READ thumbnailContentPath WRITE setThumbnailContentPath NOTIFY
            thumbnailContentPathChanged)
    Q_PROPERTY(QUrl thumbnailUrl READ thumbnailUrl WRITE setThumbnailUrl NOTIFY thumbnailUrlChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QStringList typeKeywords READ typeKeywords WRITE setTypeKeywords NOTIFY typeKeywordsChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)

public:
    // Callable without arguments, which a type needs if QML is to create it; m_value is then
    // default-constructed.
    explicit QmlPortalItemInfo(QObject* parent = nullptr);
    // Starts from an existing runtime value. No change signal is emitted here, and none is needed,
    // as nothing can be connected to the object yet.
    QmlPortalItemInfo(const VexaRuntimeQt::PortalItemInfo& value, QObject* parent = nullptr);
    ~QmlPortalItemInfo() override;

    // The link between the generic base and the typed value. setJson(), setToString() and clear()
    // in the base write through this virtual call, so they change the very m_value that the typed
    // accessors read. Without the override they would write to the base's own m_value and the
    // properties here would not see the change.
    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    // Has to return the same object as the overload above: the base's const readers, such as
    // json() and isEmpty(), come through here, while its writers use the other one.
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    // Typed, read-only access for C++ callers. The reference is to the member, so it lives no
    // longer than this wrapper and shows later changes; copy it to keep a snapshot.
    const VexaRuntimeQt::PortalItemInfo& value() const { return m_value; }

    // Declares the accessors that the Q_PROPERTY lines name. The declarations for the Custom rows,
    // extent and spatialReference, are matched by hand-written bodies in the .cpp, which is why
    // their pointer types are passed there as `QmlEnvelope* const&` and `QmlSpatialReference*
    // const&`.
    TF_QML_PORTAL_ITEM_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

    // Derives the thumbnail URLs from the portal (null: no portal) and emits
    // thumbnailUrlChanged once, whatever changed.
    Q_INVOKABLE void setPortal(QmlPortal* portal);

signals:
    void accessChanged();
    void accessInformationChanged();
    void avgRatingChanged();
    void commentsEnabledChanged();
    void createdChanged();
    void cultureChanged();
    void descriptionChanged();
    // Sent by setExtent() on each call, even for an equal extent. Reading the property in a
    // handler returns a new wrapper object, so compare extents by content, not by identity.
    void extentChanged();
    void fileChanged();
    void fileContentPathChanged();
    void fileContentTextChanged();
    void itemIdChanged();
    void itemTypeChanged();
    void licenseInfoChanged();
    void modifiedChanged();
    void nameChanged();
    void numCommentsChanged();
    void numRatingsChanged();
    void numViewsChanged();
    void ownerChanged();
    void ownerFolderChanged();
    // size is a qint64, while the ratings, comments and views are int. A size of 3221225472, for
    // example, is beyond the 2147483647 that a 32-bit int can hold, but is still exact as a script
    // number, which is good up to 2^53.
    void sizeChanged();
    void snippetChanged();
    // Follows a new extent as well as a direct write, since setExtent() replaces the spatial
    // reference too. The reverse does not hold: setSpatialReference() does not signal the extent.
    void spatialReferenceChanged();
    void tagsChanged();
    void thumbnailChanged();
    void thumbnailContentPathChanged();
    // Also sent by setPortal(), because the thumbnail URL depends on the portal as well as on the
    // item. A binding on thumbnailUrl is thus evaluated again when a portal is set.
    void thumbnailUrlChanged();
    void titleChanged();
    void typeKeywordsChanged();
    void urlChanged();

protected:
    // Called by the base after setJson(), setToString() and clear(), which can touch many
    // properties at once without telling which. An override has to call the base version too, or
    // bindings on json, isEmpty and toString go stale.
    void emitValueChanged() override;

private:
    // The item's whole state; extent and spatialReference are held in it as runtime values and
    // wrapped anew on each read.
    VexaRuntimeQt::PortalItemInfo m_value;
};
