#include "portal/PortalRemoveResource.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalRemoveResource::PortalRemoveResource(QObject* parent)
    : PortalTask(parent)
{ }

void PortalRemoveResource::removeResource(const QString& key)
{
    if (!portal_task_has_portal(*this))
        return;
    if (key.isEmpty()) {
        fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    if (!portal_task_parts_ok(*this, { key }))
        return;
    reset();
    PortalRestValue parameters;
    parameters.item(portal_key::key).setString(key);
    portal_task_send(*this, PortalRequestMethodPost, portal_remove_resource_path(), parameters);
}

bool PortalRemoveResource::success() const
{
    return portal_task_succeeded(*this);
}

void PortalRemoveResource::setSuccess(bool success)
{
    portal_task_set_success(*this, success);
}

} // namespace VexaRuntimeQt
