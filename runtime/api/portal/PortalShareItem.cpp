#include "portal/PortalShareItem.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalShareItem::PortalShareItem(QObject* parent)
    : PortalTask(parent)
{ }

void PortalShareItem::shareItem(const PortalItemInfo& itemInfo, const PortalShareItemParameters& shareParameters)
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
    portal_task_send(*this, PortalRequestMethodPost,
        portal_share_item_path(owner, itemInfo.ownerFolder(), itemInfo.itemId()), shareParameters);
}

QString PortalShareItem::itemId() const
{
    return responseValue().item(portal_key::itemId).toString();
}

void PortalShareItem::setItemId(const QString& value)
{
    responseValue().item(portal_key::itemId).setString(value);
}

} // namespace VexaRuntimeQt
