#include "portal/PortalSearchUsers.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_paging.h"
#include "portal/portal_response_values.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalSearchUsers::PortalSearchUsers(QObject* parent)
    : PortalTask(parent)
{ }

void PortalSearchUsers::searchUsers(const PortalSearchParameters& parameters)
{
    if (!portal_task_has_portal(*this))
        return;
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    setReadyState(PortalReadyStateLoading);
    portal_task_send(*this, PortalRequestMethodGet, portal_user_search_path(), parameters);
}

void PortalSearchUsers::searchNextUsers()
{
    const int next = portal_next_page_start(start(), nextStart(), limit());
    if (next == -1)
        return;
    PortalSearchParameters parameters;
    parameters.setQuery(query());
    parameters.setStart(next);
    parameters.setLimit(limit());
    searchUsers(parameters);
}

void PortalSearchUsers::searchPreviousUsers()
{
    const int previous = portal_previous_page_start(start(), limit());
    if (previous == -1)
        return;
    PortalSearchParameters parameters;
    parameters.setQuery(query());
    parameters.setStart(previous);
    parameters.setLimit(limit());
    searchUsers(parameters);
}

int PortalSearchUsers::nextStart() const
{
    return responseValue().item(portal_key::nextStart).toInt(-1);
}

void PortalSearchUsers::setNextStart(int nextStart)
{
    responseValue().item(portal_key::nextStart).setInt(nextStart);
}

int PortalSearchUsers::limit() const
{
    return responseValue().item(portal_key::num).toInt(10);
}

void PortalSearchUsers::setLimit(int limit)
{
    responseValue().item(portal_key::num).setInt(limit);
}

QString PortalSearchUsers::query() const
{
    return responseValue().item(portal_key::query).toString();
}

void PortalSearchUsers::setQuery(const QString& query)
{
    responseValue().item(portal_key::query).setString(query);
}

int PortalSearchUsers::start() const
{
    return responseValue().item(portal_key::start).toInt(1);
}

void PortalSearchUsers::setStart(int start)
{
    responseValue().item(portal_key::start).setInt(start);
}

int PortalSearchUsers::total() const
{
    return responseValue().item(portal_key::total).toInt(-1);
}

void PortalSearchUsers::setTotal(int total)
{
    responseValue().item(portal_key::total).setInt(total);
}

QList<PortalUserInfo> PortalSearchUsers::results() const
{
    return responseValue().item(portal_key::results).toUserInfoList();
}

void PortalSearchUsers::processResponse()
{
    portal_rewrite_list<PortalUserInfo>(*this, portal_key::results);
}

} // namespace VexaRuntimeQt
