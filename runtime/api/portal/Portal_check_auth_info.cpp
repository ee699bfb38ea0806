#include "portal/Portal_check_auth_info.h"

#include "portal/Portal.h"
#include "portal/portal_enumerations.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

Portal_check_auth_info::Portal_check_auth_info(QObject* parent)
    : PortalTask(parent)
{ }

void Portal_check_auth_info::start()
{
    if (!portal_task_has_portal(*this))
        return;
    reset();
    portal_task_send(*this, PortalRequestMethodPost, portal_auth_info_path(), PortalRestValue());
}

QUrl Portal_check_auth_info::tokenServicesUrl() const
{
    return QUrl(responseValue().item(portal_key::authInfo).item(portal_key::tokenServicesUrl).toString());
}

QUrl Portal_check_auth_info::owningSystemUrl() const
{
    return QUrl(responseValue().item(portal_key::owningSystemUrl).toString());
}

} // namespace VexaRuntimeQt
