#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalPublishItem.h"

#include <QQmlListProperty>

class QmlPortalPublishItemParameters;
class QmlPortalServiceInfo;

// Publishes a hosted service from an uploaded item and follows its job to
// the end. The services are read from the response on every count and
// element call.
class QmlPortalPublishItem : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlPortalServiceInfo> services READ services NOTIFY servicesChanged)

public:
    explicit QmlPortalPublishItem(QObject* parent = nullptr);
    ~QmlPortalPublishItem() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QQmlListProperty<QmlPortalServiceInfo> services();

    Q_INVOKABLE void publishItem(QmlPortalPublishItemParameters* parameters);

signals:
    void servicesChanged();

protected:
    void emitAllChanged() override;

private:
    static int serviceCount(QQmlListProperty<QmlPortalServiceInfo>* list);
    static QmlPortalServiceInfo* serviceAt(QQmlListProperty<QmlPortalServiceInfo>* list, int index);

    VexaRuntimeQt::PortalPublishItem* m_request;
};
