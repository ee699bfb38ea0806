#pragma once

#include "portal/QmlPortalResultList.h"
#include "portal/QmlPortalTask.h"
#include "portal/QmlPortalUserInfo.h"

#include "portal/PortalSearchUsers.h"

class QmlPortalSearchParameters;

// Searches the portal's users page by page. A next or previous page with
// nothing to send leaves the status as it is.
class QmlPortalSearchUsers : public QmlPortalTask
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
    ~QmlPortalSearchUsers() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    int nextStart() const;
    void setNextStart(int value);
    int limit() const;
    void setLimit(int value);
    QString query() const;
    void setQuery(const QString& value);
    int start() const;
    void setStart(int value);
    int totalResults() const;
    void setTotalResults(int value);
    QQmlListProperty<QmlPortalUserInfo> results();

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

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalSearchUsers* m_request;
    QmlPortalResultList<QmlPortalUserInfo, VexaRuntimeQt::PortalUserInfo> m_results;
};
