#include "portal/QmlPortalSearchItems.h"

#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalSearchParameters.h"

QmlPortalSearchItems::QmlPortalSearchItems(QObject* parent)
    : QmlPortalSearchRequest(parent)
{ }

void QmlPortalSearchItems::searchItems(QmlPortalSearchParameters* searchParameters)
{
    if (!checkArgument(searchParameters, "searchParameters"))
        return;
    startRequest(Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchItems(searchParameters->value()); });
}

void QmlPortalSearchItems::searchNextItems()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchNextItems(); }, InProgress::WhenSent);
}

void QmlPortalSearchItems::searchPreviousItems()
{
    startRequest(
        Q_FUNC_INFO, WhileBusy::Refused, [&] { m_request->searchPreviousItems(); }, InProgress::WhenSent);
}
