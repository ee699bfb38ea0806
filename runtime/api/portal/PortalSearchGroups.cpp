#include "portal/PortalSearchGroups.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_paging.h"
#include "portal/portal_response_values.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalSearchGroups::PortalSearchGroups(QObject* parent)
    : PortalTask(parent)
{ }

void PortalSearchGroups::searchGroups(const PortalSearchParameters& parameters)
{
    if (!portal_task_has_portal(*this))
        return;
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    // A new group search starts from a clean request.
    reset();
    setReadyState(PortalReadyStateLoading);
    portal_task_send(*this, PortalRequestMethodGet, portal_group_search_path(), parameters);
}

void PortalSearchGroups::searchNextGroups()
{
    const int next = portal_next_page_start(start(), nextStart(), limit());
    if (next == -1)
        return;
    PortalSearchParameters parameters;
    parameters.setQuery(query());
    parameters.setStart(next);
    parameters.setLimit(limit());
    searchGroups(parameters);
}

void PortalSearchGroups::searchPreviousGroups()
{
    const int previous = portal_previous_page_start(start(), limit());
    if (previous == -1)
        return;
    PortalSearchParameters parameters;
    parameters.setQuery(query());
    parameters.setStart(previous);
    parameters.setLimit(limit());
    searchGroups(parameters);
}

int PortalSearchGroups::nextStart() const
{
    return responseValue().item(portal_key::nextStart).toInt(-1);
}

void PortalSearchGroups::setNextStart(int nextStart)
{
    responseValue().item(portal_key::nextStart).setInt(nextStart);
}

int PortalSearchGroups::limit() const
{
    return responseValue().item(portal_key::num).toInt(10);
}

void PortalSearchGroups::setLimit(int limit)
{
    responseValue().item(portal_key::num).setInt(limit);
}

QString PortalSearchGroups::query() const
{
    return responseValue().item(portal_key::query).toString();
}

void PortalSearchGroups::setQuery(const QString& query)
{
    responseValue().item(portal_key::query).setString(query);
}

int PortalSearchGroups::start() const
{
    return responseValue().item(portal_key::start).toInt(1);
}

void PortalSearchGroups::setStart(int start)
{
    responseValue().item(portal_key::start).setInt(start);
}

int PortalSearchGroups::total() const
{
    return responseValue().item(portal_key::total).toInt(-1);
}

void PortalSearchGroups::setTotal(int total)
{
    responseValue().item(portal_key::total).setInt(total);
}

QList<PortalGroupInfo> PortalSearchGroups::results() const
{
    return responseValue().item(portal_key::results).toGroupInfoList();
}

void PortalSearchGroups::processResponse()
{
    portal_rewrite_list<PortalGroupInfo>(*this, portal_key::results);
}

} // namespace VexaRuntimeQt
