#pragma once

#include "portal/PortalItemInfo.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// Updates an item of its owner's content; its folder key travels along.
class PortalUpdateItem : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalUpdateItem(QObject* parent = nullptr);

    void updateItem(const PortalItemInfo& itemInfo);
    QString itemId() const;
    void setItemId(const QString& itemId);
    // The reply's "success", true when absent; false after a failure.
    bool success() const;
    void setSuccess(bool success);
};

} // namespace VexaRuntimeQt
