#pragma once

#include "portal/QmlPortalSearchRequest.h"
#include "portal/QmlPortalUserInfo.h"

#include "portal/PortalSearchUsers.h"

class QmlPortalSearchParameters;

// Searches the portal's users page by page. A next or previous page with
// nothing to send leaves the status as it is.
class QmlPortalSearchUsers : public QmlPortalSearchRequest<QmlPortalSearchUsers, VexaRuntimeQt::PortalSearchUsers,
                                 QmlPortalUserInfo, VexaRuntimeQt::PortalUserInfo>
{
    Q_OBJECT
    Q_PROPERTY(int nextStart READ nextStart WRITE setNextStart NOTIFY nextStartChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(int totalResults READ totalResults WRITE setTotalResults NOTIFY totalResultsChanged)
    Q_PROPERTY(QQmlListProperty<QmlPortalUserInfo> results READ results NOTIFY resultsChanged)

public:
    explicit QmlPortalSearchUsers(QObject* parent = nullptr);

    Q_INVOKABLE void searchUsers(QmlPortalSearchParameters* searchParameters);
    Q_INVOKABLE void searchNextUsers();
    Q_INVOKABLE void searchPreviousUsers();

signals:
    void nextStartChanged();
    void limitChanged();
    void queryChanged();
    void startChanged();
    void totalResultsChanged();
    void resultsChanged();
};
