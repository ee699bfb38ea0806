#pragma once

#include "portal/QmlPortalGroupInfo.h"
#include "portal/QmlPortalSearchRequest.h"

#include "portal/PortalSearchGroups.h"

class QmlPortalSearchParameters;

// Searches the portal's groups page by page. A next or previous page with
// nothing to send leaves the status as it is.
class QmlPortalSearchGroups : public QmlPortalSearchRequest<QmlPortalSearchGroups, VexaRuntimeQt::PortalSearchGroups,
                                  QmlPortalGroupInfo, VexaRuntimeQt::PortalGroupInfo>
{
    Q_OBJECT
    Q_PROPERTY(int nextStart READ nextStart WRITE setNextStart NOTIFY nextStartChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(int totalResults READ totalResults WRITE setTotalResults NOTIFY totalResultsChanged)
    Q_PROPERTY(QQmlListProperty<QmlPortalGroupInfo> results READ results NOTIFY resultsChanged)

public:
    explicit QmlPortalSearchGroups(QObject* parent = nullptr);

    Q_INVOKABLE void searchGroups(QmlPortalSearchParameters* searchParameters);
    Q_INVOKABLE void searchNextGroups();
    Q_INVOKABLE void searchPreviousGroups();

signals:
    void nextStartChanged();
    void limitChanged();
    void queryChanged();
    void startChanged();
    void totalResultsChanged();
    void resultsChanged();
    void requestComplete();
    void requestError(int code, const QString& message);
};
