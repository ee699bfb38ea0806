#include "portal/PortalItemInfo.h"

#include "core/json_to_variant.h"
#include "portal/Portal.h"
#include "portal/portal_request_url.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalItemInfo::PortalItemInfo() = default;

PortalItemInfo::PortalItemInfo(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalItemInfo, __VA_ARGS__)
TF_PORTAL_ITEM_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

SpatialReference PortalItemInfo::spatialReference() const
{
    SpatialReference reference;
    reference.fromJson(item(portal_key::spatialReference).toJson());
    return reference.isEmpty() ? extent().spatialReference() : reference;
}

void PortalItemInfo::setSpatialReference(const SpatialReference& spatialReference)
{
    QVariantMap object;
    if (spatialReference.isEmpty() || !json_to_variant_map(object, spatialReference.toJson()))
        item(portal_key::spatialReference).clear();
    else
        item(portal_key::spatialReference).setValue(object);
}

void PortalItemInfo::setPortal(const Portal* portal)
{
    setThumbnailUrl(QUrl());
    if (!portal || !portal_thumbnail_name_ok(itemId()) || !portal_thumbnail_name_ok(thumbnail(), true))
        return;
    setThumbnailUrl(portal_request_url(portal, portal_item_thumbnail_path(itemId(), thumbnail())));
}

} // namespace VexaRuntimeQt
