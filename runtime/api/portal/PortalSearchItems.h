#pragma once

#include "portal/PortalItemInfo.h"
#include "portal/Portal_search_task.h"

#include <QList>

namespace VexaRuntimeQt {

// Searches the portal's items and pages through the matches by the reply's own
// figures; each match comes with the URLs it derives from the portal.
class PortalSearchItems : public Portal_search_task
{
    Q_OBJECT
public:
    explicit PortalSearchItems(QObject* parent = nullptr);

    void searchItems(const PortalSearchParameters& parameters);
    // The reply's query, the page after its own; nothing when there is none.
    void searchNextItems();
    // The reply's query, the page before its own; nothing on the first.
    void searchPreviousItems();

    QList<PortalItemInfo> results() const;
    void processResponse() override;
};

} // namespace VexaRuntimeQt
