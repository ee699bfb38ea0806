/*
 * Checks that there is a portal, a user name and an item id, in that order, then posts the publish
 * request; the first check to fail ends the call with nothing sent.
 */
#include "portal/Portal_start_publish_item.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

Portal_start_publish_item::Portal_start_publish_item(QObject* parent)
    : PortalTask(parent)
{ }

void Portal_start_publish_item::start(const PortalPublishItemParameters& parameters)
{
    if (!portal_task_has_portal(*this))
        return;
    const QString user = portal_task_username(*this);
    if (user.isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_user));
        return;
    }
    if (parameters.itemId().isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_item));
        return;
    }
    // Clears the previous request and reply only once the checks have passed, so services() cannot
    // list an earlier job's services while the new request runs.
    reset();
    portal_task_send(*this, PortalRequestMethodPost, portal_publish_path(user), parameters);
}

QList<PortalServiceInfo> Portal_start_publish_item::services() const
{
    return responseValue().item(portal_key::services).toServiceInfoList();
}

} // namespace VexaRuntimeQt
