#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalUpdateItem.h"

class QmlPortalItemInfo;

// Sends an item's changed description, file and thumbnail.
class QmlPortalUpdateItem : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(bool success READ success WRITE setSuccess NOTIFY successChanged)

public:
    explicit QmlPortalUpdateItem(QObject* parent = nullptr);
    ~QmlPortalUpdateItem() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QString itemId() const;
    void setItemId(const QString& value);
    bool success() const;
    void setSuccess(bool value);

    Q_INVOKABLE void updateItem(QmlPortalItemInfo* itemInfo);

signals:
    void itemIdChanged();
    void successChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalUpdateItem* m_request;
};
