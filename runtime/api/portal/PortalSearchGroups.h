#pragma once

#include "portal/PortalGroupInfo.h"
#include "portal/Portal_search_task.h"

#include <QList>

namespace VexaRuntimeQt {

// Searches the portal's groups and pages through the matches by the reply's own
// figures; each match comes with the URLs it derives from the portal.
class PortalSearchGroups : public Portal_search_task
{
    Q_OBJECT
public:
    explicit PortalSearchGroups(QObject* parent = nullptr);

    void searchGroups(const PortalSearchParameters& parameters);
    // The reply's query, the page after its own; nothing when there is none.
    void searchNextGroups();
    // The reply's query, the page before its own; nothing on the first.
    void searchPreviousGroups();

    QList<PortalGroupInfo> results() const;
    void processResponse() override;
};

} // namespace VexaRuntimeQt
