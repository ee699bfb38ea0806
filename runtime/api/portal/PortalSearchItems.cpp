#include "portal/PortalSearchItems.h"

#include "portal/portal_response_values.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalSearchItems::PortalSearchItems(QObject* parent)
    : Portal_search_task(parent)
{ }

void PortalSearchItems::searchItems(const PortalSearchParameters& parameters)
{
    search(portal_item_search_path(), parameters);
}

void PortalSearchItems::searchNextItems()
{
    PortalSearchParameters parameters;
    if (next_page(parameters))
        searchItems(parameters);
}

void PortalSearchItems::searchPreviousItems()
{
    PortalSearchParameters parameters;
    if (previous_page(parameters))
        searchItems(parameters);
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
