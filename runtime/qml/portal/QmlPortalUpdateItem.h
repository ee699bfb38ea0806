/*
 * Exposes a portal item update to QML. The properties and their signals are declared on this class
 * because moc cannot process the class template it derives from; the accessors they name are
 * inherited.
 */
#pragma once

#include "portal/QmlPortalItemRequest.h"

#include "portal/PortalUpdateItem.h"

class QmlPortalItemInfo;

// Sends an item's changed description, file and thumbnail.
class QmlPortalUpdateItem : public QmlPortalItemRequest<QmlPortalUpdateItem, VexaRuntimeQt::PortalUpdateItem>
{
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(bool success READ success WRITE setSuccess NOTIFY successChanged)

public:
    explicit QmlPortalUpdateItem(QObject* parent = nullptr);

    Q_INVOKABLE void updateItem(QmlPortalItemInfo* itemInfo);

signals:
    void itemIdChanged();
    void successChanged();
};
