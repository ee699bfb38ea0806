#include "portal/PortalDownloadGroupInfo.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_response_values.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadGroupInfo::PortalDownloadGroupInfo(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDownloadGroupInfo::downloadGroupInfo(const QString& groupId)
{
    if (!portal_task_has_portal(*this))
        return;
    if (groupId.isEmpty()) {
        fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    if (!portal_task_parts_ok(*this, { groupId }))
        return;
    setReadyState(PortalReadyStateLoading);
    portal_task_send(*this, PortalRequestMethodGet, portal_group_path(groupId), PortalRestValue());
}

PortalGroupInfo PortalDownloadGroupInfo::groupInfo() const
{
    return PortalGroupInfo(responseValue());
}

void PortalDownloadGroupInfo::setGroupInfo(const PortalGroupInfo& info)
{
    setResponseValue(info);
}

void PortalDownloadGroupInfo::processResponse()
{
    portal_rewrite_response<PortalGroupInfo>(*this);
}

} // namespace VexaRuntimeQt
