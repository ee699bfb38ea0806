#pragma once

#include "portal/PortalItemInfo.h"
#include "portal/PortalShareItemParameters.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// Shares an item of its owner's content with everyone, the organisation or
// groups.
class PortalShareItem : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalShareItem(QObject* parent = nullptr);

    void shareItem(const PortalItemInfo& itemInfo, const PortalShareItemParameters& shareParameters);
    QString itemId() const;
    void setItemId(const QString& itemId);
};

} // namespace VexaRuntimeQt
