#include "portal/PortalUpdateItem.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalUpdateItem::PortalUpdateItem(QObject* parent)
    : PortalTask(parent)
{ }

void PortalUpdateItem::updateItem(const PortalItemInfo& itemInfo)
{
    if (!portal_task_has_portal(*this))
        return;
    if (itemInfo.itemId().isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_item));
        return;
    }
    const QString owner = portal_item_owner(*this, itemInfo);
    if (owner.isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_user));
        return;
    }
    if (!portal_task_parts_ok(*this, { owner, itemInfo.ownerFolder(), itemInfo.itemId() }))
        return;
    reset();
    PortalRestValue parameters(itemInfo);
    // The thumbnail URLs are the client's own (derived from a portal, once
    // with its token): no request sends them.
    for (const QString& key : { QString(portal_key::owner), QString(portal_key::id), QString(portal_key::ownerFolder),
             QString(portal_key::thumbnailUrl), QString(portal_key::portalThumbnailUrl) })
        parameters.remove(key);
    portal_task_send(*this, PortalRequestMethodPost,
        portal_update_item_path(owner, itemInfo.ownerFolder(), itemInfo.itemId()), parameters);
}

QString PortalUpdateItem::itemId() const
{
    return responseValue().item(portal_key::id).toString();
}

void PortalUpdateItem::setItemId(const QString& value)
{
    responseValue().item(portal_key::id).setString(value);
}

bool PortalUpdateItem::success() const
{
    return portal_task_succeeded(*this);
}

void PortalUpdateItem::setSuccess(bool success)
{
    portal_task_set_success(*this, success);
}

} // namespace VexaRuntimeQt
