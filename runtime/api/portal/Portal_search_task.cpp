/*
 * Sends a search and reads its paging figures straight from the reply, with no copy held beside
 * the response value. search() starts the request; once the reply is in, next_page() and
 * previous_page() turn its start and limit into parameters for the neighbouring page, ready for
 * another search. The setters write into that same reply and so change what the paging computes.
 */
#include "portal/Portal_search_task.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_paging.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"

namespace VexaRuntimeQt {

Portal_search_task::Portal_search_task(QObject* parent)
    : PortalTask(parent)
{ }

void Portal_search_task::search(const QString& path, const PortalSearchParameters& parameters, bool fresh_request)
{
    if (!portal_task_has_portal(*this))
        return;
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    // Comes after the busy check, so a second call does not wipe a request that is still running.
    if (fresh_request)
        reset();
    setReadyState(PortalReadyStateLoading);
    portal_task_send(*this, PortalRequestMethodGet, path, parameters);
}

bool Portal_search_task::next_page(PortalSearchParameters& parameters) const
{
    const int next = portal_next_page_start(start(), nextStart(), limit());
    // The helper answers -1 when there is no such page; `parameters` is then left untouched.
    if (next == -1)
        return false;
    parameters.setQuery(query());
    parameters.setStart(next);
    parameters.setLimit(limit());
    return true;
}

bool Portal_search_task::previous_page(PortalSearchParameters& parameters) const
{
    const int previous = portal_previous_page_start(start(), limit());
    if (previous == -1)
        return false;
    parameters.setQuery(query());
    parameters.setStart(previous);
    parameters.setLimit(limit());
    return true;
}

int Portal_search_task::nextStart() const
{
    return responseValue().item(portal_key::nextStart).toInt(-1);
}

void Portal_search_task::setNextStart(int nextStart)
{
    responseValue().item(portal_key::nextStart).setInt(nextStart);
}

int Portal_search_task::limit() const
{
    // A reply without this figure counts as a page of 10, as one without a start counts as
    // beginning at match 1.
    return responseValue().item(portal_key::num).toInt(10);
}

void Portal_search_task::setLimit(int limit)
{
    responseValue().item(portal_key::num).setInt(limit);
}

QString Portal_search_task::query() const
{
    return responseValue().item(portal_key::query).toString();
}

void Portal_search_task::setQuery(const QString& query)
{
    responseValue().item(portal_key::query).setString(query);
}

int Portal_search_task::start() const
{
    return responseValue().item(portal_key::start).toInt(1);
}

void Portal_search_task::setStart(int start)
{
    responseValue().item(portal_key::start).setInt(start);
}

int Portal_search_task::total() const
{
    // -1 marks a total the reply does not give, as distinct from 0 matches.
    return responseValue().item(portal_key::total).toInt(-1);
}

void Portal_search_task::setTotal(int total)
{
    responseValue().item(portal_key::total).setInt(total);
}

} // namespace VexaRuntimeQt
