#include "portal/PortalAddResource.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalAddResource::PortalAddResource(QObject* parent)
    : PortalTask(parent)
{ }

void PortalAddResource::addResource(const PortalAddResourceParameters& parameters)
{
    if (!portal_task_has_portal(*this))
        return;
    reset();
    portal_task_send(*this, PortalRequestMethodPost, portal_add_resource_path(), parameters);
}

bool PortalAddResource::success() const
{
    return portal_task_succeeded(*this);
}

void PortalAddResource::setSuccess(bool success)
{
    portal_task_set_success(*this, success);
}

} // namespace VexaRuntimeQt
