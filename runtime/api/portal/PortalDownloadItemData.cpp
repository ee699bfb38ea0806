#include "portal/PortalDownloadItemData.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadItemData::PortalDownloadItemData(QObject* parent)
    : PortalTask(parent)
{
    // Sending the request is a small part of the whole: the data is the load.
    setUploadProgressShare(1);
}

void PortalDownloadItemData::downloadItemData(const PortalItemInfo& itemInfo)
{
    if (!portal_task_has_portal(*this))
        return;
    if (itemInfo.itemId().isEmpty()) {
        fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    if (!portal_task_parts_ok(*this, { itemInfo.itemId() }))
        return;
    reset();
    setReadyState(PortalReadyStateLoading);
    portal_task_send_raw(*this, portal_item_data_path(itemInfo.itemId()));
}

} // namespace VexaRuntimeQt
