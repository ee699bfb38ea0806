#include "portal/PortalGroupInfo.h"

#include "portal/Portal.h"
#include "portal/portal_request_url.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalGroupInfo::PortalGroupInfo() = default;

PortalGroupInfo::PortalGroupInfo(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalGroupInfo, __VA_ARGS__)
TF_PORTAL_GROUP_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

void PortalGroupInfo::setPortal(const Portal* portal)
{
    setThumbnailUrl(QUrl());
    if (!portal || portal->token().isEmpty() || !portal_thumbnail_name_ok(thumbnail())
        || !portal_thumbnail_name_ok(groupId()))
        return;
    setThumbnailUrl(portal_request_url(portal, portal_group_thumbnail_path(groupId(), thumbnail())));
}

} // namespace VexaRuntimeQt
