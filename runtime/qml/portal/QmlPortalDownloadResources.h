/*
 * Declares the paged resource listing for QML. The paging numbers can be written from QML, but the
 * resources list has no setter and changes only with the request's result. The list is supplied by
 * a helper that asks the request for its entries through a function given at construction.
 */
#pragma once

#include "portal/QmlPortalResourceInfo.h"
#include "portal/QmlPortalResultList.h"
#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadResources.h"

// Lists the portal's resource files page by page.
class QmlPortalDownloadResources : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int nextStart READ nextStart WRITE setNextStart NOTIFY nextStartChanged)
    Q_PROPERTY(QQmlListProperty<QmlPortalResourceInfo> resources READ resources NOTIFY resourcesChanged)
    Q_PROPERTY(int start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(int total READ total WRITE setTotal NOTIFY totalChanged)

public:
    explicit QmlPortalDownloadResources(QObject* parent = nullptr);
    ~QmlPortalDownloadResources() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    int limit() const;
    void setLimit(int value);
    int nextStart() const;
    void setNextStart(int value);
    // Not const, unlike the other getters, because the list property needs a non-const pointer to
    // its owner.
    QQmlListProperty<QmlPortalResourceInfo> resources();
    int start() const;
    void setStart(int value);
    int total() const;
    void setTotal(int value);

    // Called without arguments it asks for start 1 and num 10; downloadResources(11) asks for
    // start 11, still with num 10.
    Q_INVOKABLE void downloadResources(int start = 1, int num = 10);
    Q_INVOKABLE void downloadNextResources();
    Q_INVOKABLE void downloadPreviousResources();

signals:
    void limitChanged();
    void nextStartChanged();
    void resourcesChanged();
    void startChanged();
    void totalChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalDownloadResources* m_request;
    // Keep this after m_request: members are initialised in declaration order, and the function
    // given to the list reads m_request.
    QmlPortalResultList<QmlPortalResourceInfo, VexaRuntimeQt::PortalResourceInfo> m_resources;
};
