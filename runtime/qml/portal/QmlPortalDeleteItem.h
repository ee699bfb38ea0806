#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalDeleteItem.h"

class QmlPortalItemInfo;

// Deletes an item of its owner's content.
class QmlPortalDeleteItem : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(bool success READ success WRITE setSuccess NOTIFY successChanged)

public:
    explicit QmlPortalDeleteItem(QObject* parent = nullptr);
    ~QmlPortalDeleteItem() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QString itemId() const;
    void setItemId(const QString& value);
    bool success() const;
    void setSuccess(bool value);

    Q_INVOKABLE void deleteItem(QmlPortalItemInfo* itemInfo);

signals:
    void itemIdChanged();
    void successChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalDeleteItem* m_request;
};
