#include "portal/PortalSearchItems.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_paging.h"
#include "portal/portal_response_values.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalSearchItems::PortalSearchItems(QObject* parent)
    : PortalTask(parent)
{ }

void PortalSearchItems::searchItems(const PortalSearchParameters& parameters)
{
    if (!portal_task_has_portal(*this))
        return;
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    setReadyState(PortalReadyStateLoading);
    portal_task_send(*this, PortalRequestMethodGet, portal_item_search_path(), parameters);
}

void PortalSearchItems::searchNextItems()
{
    const int next = portal_next_page_start(start(), nextStart(), limit());
    if (next == -1)
        return;
    PortalSearchParameters parameters;
    parameters.setQuery(query());
    parameters.setStart(next);
    parameters.setLimit(limit());
    searchItems(parameters);
}

void PortalSearchItems::searchPreviousItems()
{
    const int previous = portal_previous_page_start(start(), limit());
    if (previous == -1)
        return;
    PortalSearchParameters parameters;
    parameters.setQuery(query());
    parameters.setStart(previous);
    parameters.setLimit(limit());
    searchItems(parameters);
}

int PortalSearchItems::nextStart() const
{
    return responseValue().item(portal_key::nextStart).toInt(-1);
}

void PortalSearchItems::setNextStart(int nextStart)
{
    responseValue().item(portal_key::nextStart).setInt(nextStart);
}

int PortalSearchItems::limit() const
{
    return responseValue().item(portal_key::num).toInt(10);
}

void PortalSearchItems::setLimit(int limit)
{
    responseValue().item(portal_key::num).setInt(limit);
}

QString PortalSearchItems::query() const
{
    return responseValue().item(portal_key::query).toString();
}

void PortalSearchItems::setQuery(const QString& query)
{
    responseValue().item(portal_key::query).setString(query);
}

int PortalSearchItems::start() const
{
    return responseValue().item(portal_key::start).toInt(1);
}

void PortalSearchItems::setStart(int start)
{
    responseValue().item(portal_key::start).setInt(start);
}

int PortalSearchItems::total() const
{
    return responseValue().item(portal_key::total).toInt(-1);
}

void PortalSearchItems::setTotal(int total)
{
    responseValue().item(portal_key::total).setInt(total);
}

QList<PortalItemInfo> PortalSearchItems::results() const
{
    return responseValue().item(portal_key::results).toItemInfoList();
}

void PortalSearchItems::processResponse()
{
    portal_rewrite_list<PortalItemInfo>(*this, portal_key::results);
}

} // namespace VexaRuntimeQt
