#include "portal/PortalSearchGroups.h"

#include "portal/portal_response_values.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalSearchGroups::PortalSearchGroups(QObject* parent)
    : Portal_search_task(parent)
{ }

void PortalSearchGroups::searchGroups(const PortalSearchParameters& parameters)
{
    // A new group search starts from a clean request.
    search(portal_group_search_path(), parameters, true);
}

void PortalSearchGroups::searchNextGroups()
{
    PortalSearchParameters parameters;
    if (next_page(parameters))
        searchGroups(parameters);
}

void PortalSearchGroups::searchPreviousGroups()
{
    PortalSearchParameters parameters;
    if (previous_page(parameters))
        searchGroups(parameters);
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
