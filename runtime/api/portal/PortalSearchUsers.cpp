#include "portal/PortalSearchUsers.h"

#include "portal/portal_response_values.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalSearchUsers::PortalSearchUsers(QObject* parent)
    : Portal_search_task(parent)
{ }

void PortalSearchUsers::searchUsers(const PortalSearchParameters& parameters)
{
    search(portal_user_search_path(), parameters);
}

void PortalSearchUsers::searchNextUsers()
{
    PortalSearchParameters parameters;
    if (next_page(parameters))
        searchUsers(parameters);
}

void PortalSearchUsers::searchPreviousUsers()
{
    PortalSearchParameters parameters;
    if (previous_page(parameters))
        searchUsers(parameters);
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
