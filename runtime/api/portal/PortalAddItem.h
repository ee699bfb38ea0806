#pragma once

#include "portal/PortalItemInfo.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// Adds an item to its owner's content (the signed-in user's when it names
// none), in its owner folder, with its file when it has one.
class PortalAddItem : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalAddItem(QObject* parent = nullptr);

    void addItem(const PortalItemInfo& itemInfo);
    QString folder() const;
    void setFolder(const QString& folder);
    QString itemId() const;
    void setItemId(const QString& itemId);
    // The reply's "success", true when absent; false after a failure.
    bool success() const;
    void setSuccess(bool success);
};

} // namespace VexaRuntimeQt
