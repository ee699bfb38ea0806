#include "portal/Portal_check_root.h"

#include "portal/Portal.h"
#include "portal/portal_enumerations.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

Portal_check_root::Portal_check_root(QObject* parent)
    : PortalTask(parent)
{ }

void Portal_check_root::start()
{
    if (!portal_task_has_portal(*this))
        return;
    reset();
    portal_task_send(*this, PortalRequestMethodPost, QLatin1String(portal_segment::sharing) + portal_segment::rest,
        PortalRestValue());
}

QString Portal_check_root::currentVersion() const
{
    return responseValue().item(portal_key::currentVersion).toString();
}

} // namespace VexaRuntimeQt
