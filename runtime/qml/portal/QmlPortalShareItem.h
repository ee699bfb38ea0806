#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalShareItem.h"

class QmlPortalItemInfo;
class QmlPortalShareItemParameters;

// Shares an item with everyone, the organisation or groups.
class QmlPortalShareItem : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)

public:
    explicit QmlPortalShareItem(QObject* parent = nullptr);
    ~QmlPortalShareItem() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QString itemId() const;
    void setItemId(const QString& value);

    Q_INVOKABLE void shareItem(QmlPortalItemInfo* itemInfo, QmlPortalShareItemParameters* parameters);

signals:
    void itemIdChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalShareItem* m_request;
};
