#include "portal/QmlPortalSearchGroups.h"

#include "portal/QmlPortalGroupInfo.h"
#include "portal/QmlPortalSearchParameters.h"

QmlPortalSearchGroups::QmlPortalSearchGroups(QObject* parent)
    : QmlPortalSearchRequest(parent)
{ }

void QmlPortalSearchGroups::searchGroups(QmlPortalSearchParameters* searchParameters)
{
    if (!checkArgument(searchParameters, "searchParameters"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchGroups(searchParameters->value()); });
}

void QmlPortalSearchGroups::searchNextGroups()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchNextGroups(); }, InProgress::WhenSent);
}

void QmlPortalSearchGroups::searchPreviousGroups()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchPreviousGroups(); }, InProgress::WhenSent);
}
