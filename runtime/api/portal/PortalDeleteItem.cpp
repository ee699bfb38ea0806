#include "portal/PortalDeleteItem.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDeleteItem::PortalDeleteItem(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDeleteItem::deleteItem(const PortalItemInfo& itemInfo)
{
    if (!portal_task_has_portal(*this))
        return;
    const QString owner = portal_item_owner(*this, itemInfo);
    if (itemInfo.itemId().isEmpty() || owner.isEmpty()) {
        fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    if (!portal_task_parts_ok(*this, { owner, itemInfo.ownerFolder(), itemInfo.itemId() }))
        return;
    reset();
    portal_task_send(*this, PortalRequestMethodPost,
        portal_delete_item_path(owner, itemInfo.ownerFolder(), itemInfo.itemId()), PortalRestValue());
}

QString PortalDeleteItem::itemId() const
{
    return responseValue().item(portal_key::itemId).toString();
}

void PortalDeleteItem::setItemId(const QString& value)
{
    responseValue().item(portal_key::itemId).setString(value);
}

bool PortalDeleteItem::success() const
{
    return portal_task_succeeded(*this);
}

void PortalDeleteItem::setSuccess(bool success)
{
    portal_task_set_success(*this, success);
}

} // namespace VexaRuntimeQt
