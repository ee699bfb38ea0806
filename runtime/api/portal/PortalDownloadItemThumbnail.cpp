#include "portal/PortalDownloadItemThumbnail.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadItemThumbnail::PortalDownloadItemThumbnail(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDownloadItemThumbnail::downloadItemThumbnail(const PortalItemInfo& itemInfo)
{
    if (!portal_task_has_portal(*this))
        return;
    if (itemInfo.itemId().isEmpty() || itemInfo.thumbnail().isEmpty()) {
        fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    if (!portal_task_parts_ok(*this, { itemInfo.itemId() }) || !portal_task_thumbnail_ok(*this, itemInfo.thumbnail()))
        return;
    reset();
    setReadyState(PortalReadyStateLoading);
    portal_task_send_raw(*this, portal_item_thumbnail_path(itemInfo.itemId(), itemInfo.thumbnail()));
}

} // namespace VexaRuntimeQt
