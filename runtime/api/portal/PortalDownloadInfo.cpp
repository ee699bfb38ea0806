#include "portal/PortalDownloadInfo.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_response_values.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadInfo::PortalDownloadInfo(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDownloadInfo::downloadInfo(const QString& portalId, const QString& culture, const QString& region)
{
    if (portal_task_is_busy(*this))
        return;
    setReadyState(PortalReadyStateLoading);
    if (!portal_task_has_portal(*this))
        return;
    PortalRestValue parameters;
    if (!culture.isEmpty())
        parameters.item(portal_key::culture).setString(culture);
    if (!region.isEmpty())
        parameters.item(portal_key::region).setString(region);
    portal_task_send(*this, PortalRequestMethodGet, portal_info_path(portalId), parameters);
}

PortalInfo PortalDownloadInfo::info() const
{
    return PortalInfo(responseValue());
}

void PortalDownloadInfo::setInfo(const PortalInfo& info)
{
    setResponseValue(info);
}

void PortalDownloadInfo::processResponse()
{
    portal_rewrite_response<PortalInfo>(*this);
}

} // namespace VexaRuntimeQt
