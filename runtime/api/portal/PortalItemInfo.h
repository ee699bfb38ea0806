#pragma once

#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"
#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

// Its properties: X(Type, getter, setter, key, reader, writer).
#define TF_PORTAL_ITEM_INFO_PROPERTIES(X)                                                                              \
    X(PortalAccess, access, setAccess, access, toAccess(PortalAccessPublic), setAccess)                                \
    X(QString, accessInformation, setAccessInformation, accessInformation, toString(), setString)                      \
    X(int, avgRating, setAvgRating, avgRating, toInt(0), setInt)                                                       \
    X(bool, commentsEnabled, setCommentsEnabled, commentsEnabled, toBool(true), setBool)                               \
    X(QDateTime, created, setCreated, created, toDateTime(), setDateTime)                                              \
    X(QString, culture, setCulture, culture, toString(), setString)                                                    \
    X(QString, description, setDescription, description, toString(), setString)                                        \
    X(Envelope, extent, setExtent, extent, toEnvelope(), setEnvelope)                                                  \
    X(QString, file, setFile, file, toString(), setString)                                                             \
    X(QString, fileContentPath, setFileContentPath, file, uploadPartPath(), setUploadPartPath)                         \
    X(QString, fileContentText, setFileContentText, file, uploadPartText(), setUploadPartText)                         \
    X(QString, itemId, setItemId, id, toString(), setString)                                                           \
    X(PortalItemType, itemType, setItemType, type, toItemType(), setItemType)                                          \
    X(QString, licenseInfo, setLicenseInfo, licenseInfo, toString(), setString)                                        \
    X(QDateTime, modified, setModified, modified, toDateTime(), setDateTime)                                           \
    X(QString, name, setName, name, toString(), setString)                                                             \
    X(int, numComments, setNumComments, numComments, toInt(0), setInt)                                                 \
    X(int, numRatings, setNumRatings, numRatings, toInt(0), setInt)                                                    \
    X(int, numViews, setNumViews, numViews, toInt(0), setInt)                                                          \
    X(QString, owner, setOwner, owner, toString(), setString)                                                          \
    X(QString, ownerFolder, setOwnerFolder, ownerFolder, toString(), setString)                                        \
    X(qint64, size, setSize, size, toInt64(-1), setInt64)                                                              \
    X(QString, snippet, setSnippet, snippet, toString(), setString)                                                    \
    X(QStringList, tags, setTags, tags, toStringList(), setStringList)                                                 \
    X(QString, thumbnail, setThumbnail, thumbnail, toString(), setString)                                              \
    X(QString, thumbnailContentPath, setThumbnailContentPath, thumbnail, uploadPartPath(), setUploadPartPath)          \
    X(QUrl, thumbnailUrl, setThumbnailUrl, thumbnailUrl, toUrl(), setUrl)                                              \
    X(QString, title, setTitle, title, toString(), setString)                                                          \
    X(QStringList, typeKeywords, setTypeKeywords, typeKeywords, toStringList(), setStringList)                         \
    X(QString, url, setUrl, url, toString(), setString)

// A portal item; also the content description sent when an item is added
// or updated, its file and thumbnail contents as upload parts.
class PortalItemInfo : public PortalRestValue
{
public:
    PortalItemInfo();
    // A copy of the other value's object and upload parts.
    PortalItemInfo(const PortalRestValue& other);

    TF_PORTAL_ITEM_INFO_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)

    // Of spatialReference, or of the extent when that names none.
    SpatialReference spatialReference() const;
    void setSpatialReference(const SpatialReference& spatialReference);

    // thumbnailUrl: the item's thumbnail below the portal, also without a
    // token; the URL never carries one.
    void setPortal(const Portal* portal) override;
};

} // namespace VexaRuntimeQt
