#include "portal/PortalDownloadUserInfo.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_response_values.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadUserInfo::PortalDownloadUserInfo(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDownloadUserInfo::downloadUserInfo(const QString& username)
{
    if (!portal_task_has_portal(*this))
        return;
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    if (!portal_task_parts_ok(*this, { username }))
        return;
    setReadyState(PortalReadyStateLoading);
    const QString path = username.isEmpty() ? portal_signed_in_user_path() : portal_user_path(username);
    portal_task_send(*this, PortalRequestMethodGet, path, PortalRestValue());
}

PortalUserInfo PortalDownloadUserInfo::userInfo() const
{
    return PortalUserInfo(responseValue());
}

void PortalDownloadUserInfo::setUserInfo(const PortalUserInfo& info)
{
    setResponseValue(info);
}

void PortalDownloadUserInfo::processResponse()
{
    portal_rewrite_response<PortalUserInfo>(*this);
}

} // namespace VexaRuntimeQt
