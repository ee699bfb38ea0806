#pragma once

#include "portal/PortalUserInfo.h"
#include "portal/Portal_search_task.h"

#include <QList>

namespace VexaRuntimeQt {

// Searches the portal's users and pages through the matches by the reply's own
// figures; each match comes with the URLs it derives from the portal.
class PortalSearchUsers : public Portal_search_task
{
    Q_OBJECT
public:
    explicit PortalSearchUsers(QObject* parent = nullptr);

    void searchUsers(const PortalSearchParameters& parameters);
    // The reply's query, the page after its own; nothing when there is none.
    void searchNextUsers();
    // The reply's query, the page before its own; nothing on the first.
    void searchPreviousUsers();

    QList<PortalUserInfo> results() const;
    void processResponse() override;
};

} // namespace VexaRuntimeQt
