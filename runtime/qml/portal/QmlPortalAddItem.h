#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalAddItem.h"

class QmlPortalItemInfo;

// Adds an item, with its file and thumbnail as upload parts, to its owner's
// content (the signed-in user's when the item names none).
class QmlPortalAddItem : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(bool success READ success WRITE setSuccess NOTIFY successChanged)

public:
    explicit QmlPortalAddItem(QObject* parent = nullptr);
    ~QmlPortalAddItem() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QString folder() const;
    void setFolder(const QString& value);
    QString itemId() const;
    void setItemId(const QString& value);
    bool success() const;
    void setSuccess(bool value);

    Q_INVOKABLE void addItem(QmlPortalItemInfo* itemInfo);

signals:
    void folderChanged();
    void itemIdChanged();
    void successChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalAddItem* m_request;
};
