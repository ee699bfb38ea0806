#include "portal/PortalInfo.h"

#include "portal/Portal.h"
#include "portal/portal_request_url.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalInfo::PortalInfo() = default;

PortalInfo::PortalInfo(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalInfo, __VA_ARGS__)
TF_PORTAL_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

PortalUserInfo PortalInfo::user() const
{
    return PortalUserInfo(PortalRestValue(item(portal_key::user).toMap()));
}

void PortalInfo::setUser(const PortalUserInfo& user)
{
    item(portal_key::user).setValue(user.toVariant());
}

void PortalInfo::setPortal(const Portal* portal)
{
    setThumbnailUrl(QUrl());
    setPortalThumbnailUrl(QUrl());
    if (portal && !portal->token().isEmpty()) {
        if (portal_thumbnail_name_ok(thumbnail()))
            setThumbnailUrl(portal_request_url(portal, portal_resource_path(thumbnail())));
        if (portal_thumbnail_name_ok(portalThumbnail()))
            setPortalThumbnailUrl(portal_request_url(portal, portal_resource_path(portalThumbnail())));
    }
    // Also without a nested user: one is left holding the (empty) URL, as
    // readers of the user's thumbnailUrl expect an entry.
    PortalUserInfo signedIn = user();
    signedIn.setPortal(portal);
    setUser(signedIn);
}

} // namespace VexaRuntimeQt
