#pragma once

#include "portal/PortalRestValue.h"
#include "portal/PortalUserInfo.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

// Its properties: X(Type, getter, setter, key, reader, writer).
#define TF_PORTAL_INFO_PROPERTIES(X)                                                                                   \
    X(PortalAccess, access, setAccess, access, toAccess(PortalAccessPublic), setAccess)                                \
    X(bool, allSSL, setAllSSL, allSSL, toBool(false), setBool)                                                         \
    X(double, availableCredits, setAvailableCredits, availableCredits, toDouble(0), setDouble)                         \
    X(QString, basemapGalleryGroupQuery, setBasemapGalleryGroupQuery, basemapGalleryGroupQuery, toString(), setString) \
    X(bool, canSearchPublic, setCanSearchPublic, canSearchPublic, toBool(true), setBool)                               \
    X(bool, canSharePublic, setCanSharePublic, canSharePublic, toBool(true), setBool)                                  \
    X(QString, colorSetsGroupQuery, setColorSetsGroupQuery, colorSetsGroupQuery, toString(), setString)                \
    X(bool, commentsEnabled, setCommentsEnabled, commentsEnabled, toBool(true), setBool)                               \
    X(QDateTime, created, setCreated, created, toDateTime(), setDateTime)                                              \
    X(QString, culture, setCulture, culture, toString(), setString)                                                    \
    X(QString, customBaseUrl, setCustomBaseUrl, customBaseUrl, toString(), setString)                                  \
    X(QString, description, setDescription, description, toString(), setString)                                        \
    X(QString, featuredItemsGroupQuery, setFeaturedItemsGroupQuery, featuredItemsGroupQuery, toString(), setString)    \
    X(QString, homePageFeaturedContent, setHomePageFeaturedContent, homePageFeaturedContent, toString(), setString)    \
    X(int, homePageFeaturedContentCount, setHomePageFeaturedContentCount, homePageFeaturedContentCount, toInt(0),      \
        setInt)                                                                                                        \
    X(QString, organizationId, setOrganizationId, id, toString(), setString)                                           \
    X(bool, isPortal, setIsPortal, isPortal, toBool(false), setBool)                                                   \
    X(QString, ipCntryCode, setIpCntryCode, ipCntryCode, toString(), setString)                                        \
    X(QString, layerTemplatesGroupQuery, setLayerTemplatesGroupQuery, layerTemplatesGroupQuery, toString(), setString) \
    X(int, maxTokenExpirationMinutes, setMaxTokenExpirationMinutes, maxTokenExpirationMinutes, toInt(-1), setInt)      \
    X(QDateTime, modified, setModified, modified, toDateTime(), setDateTime)                                           \
    X(QString, name, setName, name, toString(), setString)                                                             \
    X(QString, portalHostname, setPortalHostname, portalHostname, toString(), setString)                               \
    X(PortalMode, portalMode, setPortalMode, portalMode, toPortalMode(), setPortalMode)                                \
    X(QString, portalName, setPortalName, portalName, toString(), setString)                                           \
    X(QString, portalThumbnail, setPortalThumbnail, portalThumbnail, toString(), setString)                            \
    X(QUrl, portalThumbnailUrl, setPortalThumbnailUrl, portalThumbnailUrl, toUrl(), setUrl)                            \
    X(QString, region, setRegion, region, toString(), setString)                                                       \
    X(bool, showHomePageDescription, setShowHomePageDescription, showHomePageDescription, toBool(true), setBool)       \
    X(qint64, storageQuota, setStorageQuota, storageQuota, toInt64(-1), setInt64)                                      \
    X(qint64, storageUsage, setStorageUsage, storageUsage, toInt64(-1), setInt64)                                      \
    X(bool, supportsOAuth, setSupportsOAuth, supportsOAuth, toBool(true), setBool)                                     \
    X(QString, symbolSetsGroupQuery, setSymbolSetsGroupQuery, symbolSetsGroupQuery, toString(), setString)             \
    X(QString, templatesGroupQuery, setTemplatesGroupQuery, templatesGroupQuery, toString(), setString)                \
    X(QString, thumbnail, setThumbnail, thumbnail, toString(), setString)                                              \
    X(QUrl, thumbnailUrl, setThumbnailUrl, thumbnailUrl, toUrl(), setUrl)                                              \
    X(QString, urlKey, setUrlKey, urlKey, toString(), setString)

// A portal's own description, the reply of portals/self.
class PortalInfo : public PortalRestValue
{
public:
    PortalInfo();
    // A copy of the other value's object and upload parts.
    PortalInfo(const PortalRestValue& other);

    TF_PORTAL_INFO_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)

    // The nested user object.
    PortalUserInfo user() const;
    void setUser(const PortalUserInfo& user);

    // thumbnailUrl and portalThumbnailUrl: the portal's resources, only for
    // a portal with a token, without the token; then the user's own.
    void setPortal(const Portal* portal) override;
};

} // namespace VexaRuntimeQt
