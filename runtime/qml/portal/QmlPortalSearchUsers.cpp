#include "portal/QmlPortalSearchUsers.h"

#include "portal/QmlPortalSearchParameters.h"
#include "portal/QmlPortalUserInfo.h"

QmlPortalSearchUsers::QmlPortalSearchUsers(QObject* parent)
    : QmlPortalSearchRequest(parent)
{ }

void QmlPortalSearchUsers::searchUsers(QmlPortalSearchParameters* searchParameters)
{
    if (!checkArgument(searchParameters, "searchParameters"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchUsers(searchParameters->value()); });
}

void QmlPortalSearchUsers::searchNextUsers()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchNextUsers(); }, InProgress::WhenSent);
}

void QmlPortalSearchUsers::searchPreviousUsers()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchPreviousUsers(); }, InProgress::WhenSent);
}
