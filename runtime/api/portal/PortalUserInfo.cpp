#include "portal/PortalUserInfo.h"

#include "portal/Portal.h"
#include "portal/portal_request_url.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalUserInfo::PortalUserInfo() = default;

PortalUserInfo::PortalUserInfo(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalUserInfo, __VA_ARGS__)
TF_PORTAL_USER_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

void PortalUserInfo::setPortal(const Portal* portal)
{
    setThumbnailUrl(QUrl());
    if (!portal || portal->token().isEmpty() || !portal_thumbnail_name_ok(thumbnail())
        || !portal_thumbnail_name_ok(username()))
        return;
    setThumbnailUrl(portal_request_url(portal, portal_user_thumbnail_path(username(), thumbnail())));
}

} // namespace VexaRuntimeQt
