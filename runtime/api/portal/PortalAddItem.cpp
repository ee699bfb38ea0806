#include "portal/PortalAddItem.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalAddItem::PortalAddItem(QObject* parent)
    : PortalTask(parent)
{ }

void PortalAddItem::addItem(const PortalItemInfo& itemInfo)
{
    if (!portal_task_has_portal(*this))
        return;
    const QString owner = portal_item_owner(*this, itemInfo);
    if (owner.isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_user));
        return;
    }
    if (!portal_task_parts_ok(*this, { owner, itemInfo.ownerFolder() }))
        return;
    reset();
    PortalRestValue parameters(itemInfo);
    // The thumbnail URLs are the client's own (derived from a portal, once
    // with its token): no request sends them.
    for (const QString& key : { QString(portal_key::owner), QString(portal_key::id), QString(portal_key::folder),
             QString(portal_key::ownerFolder), QString(portal_key::thumbnailUrl),
             QString(portal_key::portalThumbnailUrl) })
        parameters.remove(key);
    portal_task_send(*this, PortalRequestMethodPost, portal_add_item_path(owner, itemInfo.ownerFolder()), parameters);
}

QString PortalAddItem::folder() const
{
    return responseValue().item(portal_key::folder).toString();
}

void PortalAddItem::setFolder(const QString& value)
{
    responseValue().item(portal_key::folder).setString(value);
}

QString PortalAddItem::itemId() const
{
    return responseValue().item(portal_key::id).toString();
}

void PortalAddItem::setItemId(const QString& value)
{
    responseValue().item(portal_key::id).setString(value);
}

bool PortalAddItem::success() const
{
    return portal_task_succeeded(*this);
}

void PortalAddItem::setSuccess(bool success)
{
    portal_task_set_success(*this, success);
}

} // namespace VexaRuntimeQt
