#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

class QmlPortal;
#include "portal/QmlPortalUserInfo.h"

#include "portal/PortalInfo.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_INFO_PROPERTIES(X)                                                                               \
    X(QmlEnums::PortalAccess, access, setAccess, Access)                                                               \
    X(bool, allSSL, setAllSSL, Same)                                                                                   \
    X(double, availableCredits, setAvailableCredits, Same)                                                             \
    X(QString, basemapGalleryGroupQuery, setBasemapGalleryGroupQuery, Same)                                            \
    X(bool, canSearchPublic, setCanSearchPublic, Same)                                                                 \
    X(bool, canSharePublic, setCanSharePublic, Same)                                                                   \
    X(QString, colorSetsGroupQuery, setColorSetsGroupQuery, Same)                                                      \
    X(bool, commentsEnabled, setCommentsEnabled, Same)                                                                 \
    X(QDateTime, created, setCreated, DateTime)                                                                        \
    X(QString, culture, setCulture, Same)                                                                              \
    X(QString, customBaseUrl, setCustomBaseUrl, Same)                                                                  \
    X(QString, description, setDescription, Same)                                                                      \
    X(QString, featuredItemsGroupQuery, setFeaturedItemsGroupQuery, Same)                                              \
    X(QString, homePageFeaturedContent, setHomePageFeaturedContent, Same)                                              \
    X(int, homePageFeaturedContentCount, setHomePageFeaturedContentCount, Same)                                        \
    X(QString, organizationId, setOrganizationId, Same)                                                                \
    X(bool, isPortal, setIsPortal, Same)                                                                               \
    X(QString, ipCntryCode, setIpCntryCode, Same)                                                                      \
    X(QString, layerTemplatesGroupQuery, setLayerTemplatesGroupQuery, Same)                                            \
    X(int, maxTokenExpirationMinutes, setMaxTokenExpirationMinutes, Same)                                              \
    X(QDateTime, modified, setModified, DateTime)                                                                      \
    X(QString, name, setName, Same)                                                                                    \
    X(QString, portalHostname, setPortalHostname, Same)                                                                \
    X(QmlEnums::PortalMode, portalMode, setPortalMode, Custom)                                                         \
    X(QString, portalName, setPortalName, Same)                                                                        \
    X(QString, portalThumbnail, setPortalThumbnail, Same)                                                              \
    X(QUrl, portalThumbnailUrl, setPortalThumbnailUrl, Same)                                                           \
    X(QString, region, setRegion, Same)                                                                                \
    X(bool, showHomePageDescription, setShowHomePageDescription, Same)                                                 \
    X(QString, storageQuota, setStorageQuota, CountText)                                                               \
    X(QString, storageUsage, setStorageUsage, CountText)                                                               \
    X(bool, supportsOAuth, setSupportsOAuth, Same)                                                                     \
    X(QString, symbolSetsGroupQuery, setSymbolSetsGroupQuery, Same)                                                    \
    X(QString, templatesGroupQuery, setTemplatesGroupQuery, Same)                                                      \
    X(QString, thumbnail, setThumbnail, Same)                                                                          \
    X(QUrl, thumbnailUrl, setThumbnailUrl, Same)                                                                       \
    X(QString, urlKey, setUrlKey, Same)

// A portal's own description, with its signed-in user nested in it. The
// portal mode is written without a signal (nothing emits portalModeChanged)
// and defaultExtentChanged is declared without a property.
class QmlPortalInfo : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::PortalAccess access READ access WRITE setAccess NOTIFY accessChanged)
    Q_PROPERTY(bool allSSL READ allSSL WRITE setAllSSL NOTIFY allSSLChanged)
    Q_PROPERTY(double availableCredits READ availableCredits WRITE setAvailableCredits NOTIFY availableCreditsChanged)
    Q_PROPERTY(QString basemapGalleryGroupQuery READ basemapGalleryGroupQuery WRITE setBasemapGalleryGroupQuery NOTIFY
            basemapGalleryGroupQueryChanged)
    Q_PROPERTY(bool canSearchPublic READ canSearchPublic WRITE setCanSearchPublic NOTIFY canSearchPublicChanged)
    Q_PROPERTY(bool canSharePublic READ canSharePublic WRITE setCanSharePublic NOTIFY canSharePublicChanged)
    Q_PROPERTY(QString colorSetsGroupQuery READ colorSetsGroupQuery WRITE setColorSetsGroupQuery NOTIFY
            colorSetsGroupQueryChanged)
    Q_PROPERTY(bool commentsEnabled READ commentsEnabled WRITE setCommentsEnabled NOTIFY commentsEnabledChanged)
    Q_PROPERTY(QDateTime created READ created WRITE setCreated NOTIFY createdChanged)
    Q_PROPERTY(QString culture READ culture WRITE setCulture NOTIFY cultureChanged)
    Q_PROPERTY(QString customBaseUrl READ customBaseUrl WRITE setCustomBaseUrl NOTIFY customBaseUrlChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString featuredItemsGroupQuery READ featuredItemsGroupQuery WRITE setFeaturedItemsGroupQuery NOTIFY
            featuredItemsGroupQueryChanged)
    Q_PROPERTY(QString homePageFeaturedContent READ homePageFeaturedContent WRITE setHomePageFeaturedContent NOTIFY
            homePageFeaturedContentChanged)
    Q_PROPERTY(int homePageFeaturedContentCount READ homePageFeaturedContentCount WRITE setHomePageFeaturedContentCount
            NOTIFY homePageFeaturedContentCountChanged)
    Q_PROPERTY(QString organizationId READ organizationId WRITE setOrganizationId NOTIFY organizationIdChanged)
    Q_PROPERTY(bool isPortal READ isPortal WRITE setIsPortal NOTIFY isPortalChanged)
    Q_PROPERTY(QString ipCntryCode READ ipCntryCode WRITE setIpCntryCode NOTIFY ipCntryCodeChanged)
    Q_PROPERTY(QString layerTemplatesGroupQuery READ layerTemplatesGroupQuery WRITE setLayerTemplatesGroupQuery NOTIFY
            layerTemplatesGroupQueryChanged)
    Q_PROPERTY(int maxTokenExpirationMinutes READ maxTokenExpirationMinutes WRITE setMaxTokenExpirationMinutes NOTIFY
            maxTokenExpirationMinutesChanged)
    Q_PROPERTY(QDateTime modified READ modified WRITE setModified NOTIFY modifiedChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString portalHostname READ portalHostname WRITE setPortalHostname NOTIFY portalHostnameChanged)
    Q_PROPERTY(QmlEnums::PortalMode portalMode READ portalMode WRITE setPortalMode NOTIFY portalModeChanged)
    Q_PROPERTY(QString portalName READ portalName WRITE setPortalName NOTIFY portalNameChanged)
    Q_PROPERTY(QString portalThumbnail READ portalThumbnail WRITE setPortalThumbnail NOTIFY portalThumbnailChanged)
    Q_PROPERTY(
        QUrl portalThumbnailUrl READ portalThumbnailUrl WRITE setPortalThumbnailUrl NOTIFY portalThumbnailUrlChanged)
    Q_PROPERTY(QString region READ region WRITE setRegion NOTIFY regionChanged)
    Q_PROPERTY(bool showHomePageDescription READ showHomePageDescription WRITE setShowHomePageDescription NOTIFY
            showHomePageDescriptionChanged)
    Q_PROPERTY(QString storageQuota READ storageQuota WRITE setStorageQuota NOTIFY storageQuotaChanged)
    Q_PROPERTY(QString storageUsage READ storageUsage WRITE setStorageUsage NOTIFY storageUsageChanged)
    Q_PROPERTY(bool supportsOAuth READ supportsOAuth WRITE setSupportsOAuth NOTIFY supportsOAuthChanged)
    Q_PROPERTY(QString symbolSetsGroupQuery READ symbolSetsGroupQuery WRITE setSymbolSetsGroupQuery NOTIFY
            symbolSetsGroupQueryChanged)
    Q_PROPERTY(QString templatesGroupQuery READ templatesGroupQuery WRITE setTemplatesGroupQuery NOTIFY
            templatesGroupQueryChanged)
    Q_PROPERTY(QString thumbnail READ thumbnail WRITE setThumbnail NOTIFY thumbnailChanged)
    Q_PROPERTY(QUrl thumbnailUrl READ thumbnailUrl WRITE setThumbnailUrl NOTIFY thumbnailUrlChanged)
    Q_PROPERTY(QString urlKey READ urlKey WRITE setUrlKey NOTIFY urlKeyChanged)
    Q_PROPERTY(QmlPortalUserInfo* user READ user NOTIFY userChanged)

public:
    explicit QmlPortalInfo(const VexaRuntimeQt::PortalInfo& value, QObject* parent = nullptr);
    ~QmlPortalInfo() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalInfo& value() const { return m_value; }

    TF_QML_PORTAL_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

    // Derives the thumbnail URLs from the portal (null: no portal) and emits
    // thumbnailUrlChanged once, whatever changed.
    Q_INVOKABLE void setPortal(QmlPortal* portal);

    // A new copy of the nested user on every read.
    QmlPortalUserInfo* user() const;

signals:
    void accessChanged();
    void allSSLChanged();
    void availableCreditsChanged();
    void basemapGalleryGroupQueryChanged();
    void canSearchPublicChanged();
    void canSharePublicChanged();
    void colorSetsGroupQueryChanged();
    void commentsEnabledChanged();
    void createdChanged();
    void cultureChanged();
    void customBaseUrlChanged();
    void defaultExtentChanged();
    void descriptionChanged();
    void featuredItemsGroupQueryChanged();
    void homePageFeaturedContentChanged();
    void homePageFeaturedContentCountChanged();
    void organizationIdChanged();
    void isPortalChanged();
    void ipCntryCodeChanged();
    void layerTemplatesGroupQueryChanged();
    void maxTokenExpirationMinutesChanged();
    void modifiedChanged();
    void nameChanged();
    void portalHostnameChanged();
    void portalModeChanged();
    void portalNameChanged();
    void portalThumbnailChanged();
    void portalThumbnailUrlChanged();
    void regionChanged();
    void showHomePageDescriptionChanged();
    void storageQuotaChanged();
    void storageUsageChanged();
    void supportsOAuthChanged();
    void symbolSetsGroupQueryChanged();
    void templatesGroupQueryChanged();
    void thumbnailChanged();
    void thumbnailUrlChanged();
    void urlKeyChanged();
    void userChanged();

private:
    VexaRuntimeQt::PortalInfo m_value;
};
