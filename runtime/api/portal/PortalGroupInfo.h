#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

// Its properties: X(Type, getter, setter, key, reader, writer).
#define TF_PORTAL_GROUP_INFO_PROPERTIES(X)                                                                             \
    X(PortalAccess, access, setAccess, access, toAccess(PortalAccessPublic), setAccess)                                \
    X(QDateTime, created, setCreated, created, toDateTime(), setDateTime)                                              \
    X(QString, description, setDescription, description, toString(), setString)                                        \
    X(QString, groupId, setGroupId, id, toString(), setString)                                                         \
    X(bool, isInvitationOnly, setIsInvitationOnly, isInvitationOnly, toBool(true), setBool)                            \
    X(QDateTime, modified, setModified, modified, toDateTime(), setDateTime)                                           \
    X(QString, owner, setOwner, owner, toString(), setString)                                                          \
    X(QString, phone, setPhone, phone, toString(), setString)                                                          \
    X(QString, snippet, setSnippet, snippet, toString(), setString)                                                    \
    X(QStringList, tags, setTags, tags, toStringList(), setStringList)                                                 \
    X(QString, thumbnail, setThumbnail, thumbnail, toString(), setString)                                              \
    X(QUrl, thumbnailUrl, setThumbnailUrl, thumbnailUrl, toUrl(), setUrl)                                              \
    X(QString, title, setTitle, title, toString(), setString)                                                          \
    X(QVariant, userMembership, setUserMembership, userMembership, toVariant(), setValue)

// A portal group.
class PortalGroupInfo : public PortalRestValue
{
public:
    PortalGroupInfo();
    // A copy of the other value's object and upload parts.
    PortalGroupInfo(const PortalRestValue& other);

    TF_PORTAL_GROUP_INFO_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)

    // thumbnailUrl: the group's picture, only for a portal with a token,
    // without the token.
    void setPortal(const Portal* portal) override;
};

} // namespace VexaRuntimeQt
