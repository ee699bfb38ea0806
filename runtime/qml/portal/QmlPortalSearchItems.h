#pragma once

#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalSearchRequest.h"

#include "portal/PortalSearchItems.h"

class QmlPortalSearchParameters;

// Searches the portal's items page by page. A next or previous page with
// nothing to send leaves the status as it is.
class QmlPortalSearchItems : public QmlPortalSearchRequest<QmlPortalSearchItems, VexaRuntimeQt::PortalSearchItems,
                                 QmlPortalItemInfo, VexaRuntimeQt::PortalItemInfo>
{
    Q_OBJECT
    Q_PROPERTY(int nextStart READ nextStart WRITE setNextStart NOTIFY nextStartChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(int totalResults READ totalResults WRITE setTotalResults NOTIFY totalResultsChanged)
    Q_PROPERTY(QQmlListProperty<QmlPortalItemInfo> results READ results NOTIFY resultsChanged)

public:
    explicit QmlPortalSearchItems(QObject* parent = nullptr);

    Q_INVOKABLE void searchItems(QmlPortalSearchParameters* searchParameters);
    Q_INVOKABLE void searchNextItems();
    Q_INVOKABLE void searchPreviousItems();

signals:
    void nextStartChanged();
    void limitChanged();
    void queryChanged();
    void startChanged();
    void totalResultsChanged();
    void resultsChanged();
};
