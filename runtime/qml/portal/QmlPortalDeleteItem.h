/*
 * Adds the delete call to the item-request template, which takes this class and its request type
 * as arguments.
 */
#pragma once

#include "portal/QmlPortalItemRequest.h"

#include "portal/PortalDeleteItem.h"

class QmlPortalItemInfo;

// Deletes an item of its owner's content.
class QmlPortalDeleteItem : public QmlPortalItemRequest<QmlPortalDeleteItem, VexaRuntimeQt::PortalDeleteItem>
{
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(bool success READ success WRITE setSuccess NOTIFY successChanged)

public:
    explicit QmlPortalDeleteItem(QObject* parent = nullptr);

    Q_INVOKABLE void deleteItem(QmlPortalItemInfo* itemInfo);

signals:
    // The signals stand here, not in the base, because moc does not support Q_OBJECT in class
    // templates.
    void itemIdChanged();
    void successChanged();
};
