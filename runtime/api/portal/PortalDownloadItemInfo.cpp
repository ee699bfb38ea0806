#include "portal/PortalDownloadItemInfo.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_response_values.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadItemInfo::PortalDownloadItemInfo(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDownloadItemInfo::downloadItemInfo(const QString& itemId)
{
    if (!portal_task_has_portal(*this))
        return;
    if (itemId.isEmpty()) {
        fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    if (!portal_task_parts_ok(*this, { itemId }))
        return;
    reset();
    setReadyState(PortalReadyStateLoading);
    portal_task_send(*this, PortalRequestMethodGet, portal_item_path(itemId), PortalRestValue());
}

PortalItemInfo PortalDownloadItemInfo::itemInfo() const
{
    return PortalItemInfo(responseValue());
}

void PortalDownloadItemInfo::setItemInfo(const PortalItemInfo& info)
{
    setResponseValue(info);
}

void PortalDownloadItemInfo::processResponse()
{
    portal_rewrite_response<PortalItemInfo>(*this);
}

} // namespace VexaRuntimeQt
