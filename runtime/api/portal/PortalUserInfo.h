#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

// Its properties: X(Type, getter, setter, key, reader, writer).
#define TF_PORTAL_USER_INFO_PROPERTIES(X)                                                                              \
    X(PortalAccess, access, setAccess, access, toAccess(PortalAccessPublic), setAccess)                                \
    X(QDateTime, created, setCreated, created, toDateTime(), setDateTime)                                              \
    X(QString, culture, setCulture, culture, toString(), setString)                                                    \
    X(QString, description, setDescription, description, toString(), setString)                                        \
    X(QString, email, setEmail, email, toString(), setString)                                                          \
    X(QString, fullName, setFullName, fullName, toString(), setString)                                                 \
    X(QDateTime, modified, setModified, modified, toDateTime(), setDateTime)                                           \
    X(QString, orgId, setOrgId, orgId, toString(), setString)                                                          \
    X(QString, preferredView, setPreferredView, preferredView, toString(), setString)                                  \
    X(QString, region, setRegion, region, toString(), setString)                                                       \
    X(QString, role, setRole, role, toString(), setString)                                                             \
    X(qint64, storageQuota, setStorageQuota, storageQuota, toInt64(-1), setInt64)                                      \
    X(qint64, storageUsage, setStorageUsage, storageUsage, toInt64(-1), setInt64)                                      \
    X(QStringList, tags, setTags, tags, toStringList(), setStringList)                                                 \
    X(QString, thumbnail, setThumbnail, thumbnail, toString(), setString)                                              \
    X(QUrl, thumbnailUrl, setThumbnailUrl, thumbnailUrl, toUrl(), setUrl)                                              \
    X(QString, username, setUsername, username, toString(), setString)

// A portal user; also the user of a PortalInfo.
class PortalUserInfo : public PortalRestValue
{
public:
    PortalUserInfo();
    // A copy of the other value's object and upload parts.
    PortalUserInfo(const PortalRestValue& other);

    TF_PORTAL_USER_INFO_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)

    // thumbnailUrl: the user's picture below the portal, only for a portal
    // with a token; the URL carries no token.
    void setPortal(const Portal* portal) override;
};

} // namespace VexaRuntimeQt
