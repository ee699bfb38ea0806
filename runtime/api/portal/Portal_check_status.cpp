#include "portal/Portal_check_status.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

Portal_check_status::Portal_check_status(QObject* parent)
    : PortalTask(parent)
{ }

void Portal_check_status::check(const PortalItemInfo& item, const QString& jobId)
{
    if (!portal_task_has_portal(*this))
        return;
    if (item.itemId().isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_item));
        return;
    }
    const QString owner = portal_item_owner(*this, item);
    if (owner.isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_user));
        return;
    }
    reset();
    PortalRestValue parameters;
    parameters.item(portal_key::jobid).setString(jobId);
    portal_task_send(
        *this, PortalRequestMethodPost, portal_item_status_path(owner, item.ownerFolder(), item.itemId()), parameters);
}

} // namespace VexaRuntimeQt
