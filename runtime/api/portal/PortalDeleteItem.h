#pragma once

#include "portal/PortalItemInfo.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// Deletes an item of its owner's content. Refused while a request runs.
class PortalDeleteItem : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDeleteItem(QObject* parent = nullptr);

    void deleteItem(const PortalItemInfo& itemInfo);
    QString itemId() const;
    void setItemId(const QString& itemId);
    // The reply's "success", true when absent; false after a failure.
    bool success() const;
    void setSuccess(bool success);
};

} // namespace VexaRuntimeQt
