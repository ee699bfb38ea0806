#include "portal/PortalDownloadUserThumbnail.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadUserThumbnail::PortalDownloadUserThumbnail(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDownloadUserThumbnail::downloadUserThumbnail(const PortalUserInfo& userInfo)
{
    if (!portal_task_has_portal(*this))
        return;
    if (userInfo.username().isEmpty() || userInfo.thumbnail().isEmpty()) {
        fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    if (!portal_task_parts_ok(*this, { userInfo.username(), userInfo.thumbnail() }))
        return;
    reset();
    setReadyState(PortalReadyStateLoading);
    portal_task_send_raw(*this, portal_user_thumbnail_path(userInfo.username(), userInfo.thumbnail()));
}

} // namespace VexaRuntimeQt
