#include "portal/PortalDownloadResources.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_paging.h"
#include "portal/portal_response_values.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadResources::PortalDownloadResources(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDownloadResources::downloadResources(int start, int num)
{
    if (!portal_task_has_portal(*this))
        return;
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    setReadyState(PortalReadyStateLoading);
    PortalRestValue parameters;
    parameters.item(portal_key::start).setString(QString::number(start));
    parameters.item(portal_key::num).setString(QString::number(num));
    portal_task_send(*this, PortalRequestMethodGet, portal_resources_path(), parameters);
}

void PortalDownloadResources::downloadNextResources()
{
    const int next = portal_next_page_start(start(), nextStart(), limit());
    if (next != -1)
        downloadResources(next, limit());
}

void PortalDownloadResources::downloadPreviousResources()
{
    const int previous = portal_previous_page_start(start(), limit());
    if (previous != -1)
        downloadResources(previous, limit());
}

QList<PortalResourceInfo> PortalDownloadResources::resources() const
{
    return responseValue().item(portal_key::resources).toResourceInfoList();
}

int PortalDownloadResources::limit() const
{
    return responseValue().item(portal_key::num).toInt(10);
}

void PortalDownloadResources::setLimit(int limit)
{
    responseValue().item(portal_key::num).setInt(limit);
}

int PortalDownloadResources::start() const
{
    return responseValue().item(portal_key::start).toInt(1);
}

void PortalDownloadResources::setStart(int start)
{
    responseValue().item(portal_key::start).setInt(start);
}

int PortalDownloadResources::nextStart() const
{
    return responseValue().item(portal_key::nextStart).toInt(-1);
}

void PortalDownloadResources::setNextStart(int nextStart)
{
    responseValue().item(portal_key::nextStart).setInt(nextStart);
}

int PortalDownloadResources::total() const
{
    return responseValue().item(portal_key::total).toInt(-1);
}

void PortalDownloadResources::setTotal(int total)
{
    responseValue().item(portal_key::total).setInt(total);
}

void PortalDownloadResources::processResponse()
{
    portal_rewrite_list<PortalResourceInfo>(*this, portal_key::resources);
}

} // namespace VexaRuntimeQt
