#include "portal/PortalDownloadResourceData.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadResourceData::PortalDownloadResourceData(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDownloadResourceData::downloadResourceData(const QString& key)
{
    if (!portal_task_has_portal(*this))
        return;
    if (key.isEmpty()) {
        fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    if (!portal_task_parts_ok(*this, { key }))
        return;
    reset();
    setReadyState(PortalReadyStateLoading);
    portal_task_send_raw(*this, portal_resource_path(key));
}

} // namespace VexaRuntimeQt
