#pragma once

#include "portal/PortalSearchParameters.h"
#include "portal/PortalTask.h"
#include "portal/PortalUserInfo.h"

#include <QList>

namespace VexaRuntimeQt {

// Searches the portal's users and pages through the matches by the reply's own
// figures; each match comes with the URLs it derives from the portal.
class PortalSearchUsers : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalSearchUsers(QObject* parent = nullptr);

    void searchUsers(const PortalSearchParameters& parameters);
    // The reply's query, the page after its own; nothing when there is none.
    void searchNextUsers();
    // The reply's query, the page before its own; nothing on the first.
    void searchPreviousUsers();

    int nextStart() const;
    void setNextStart(int nextStart);
    int limit() const;
    void setLimit(int limit);
    QString query() const;
    void setQuery(const QString& query);
    int start() const;
    void setStart(int start);
    int total() const;
    void setTotal(int total);
    QList<PortalUserInfo> results() const;
    void processResponse() override;
};

} // namespace VexaRuntimeQt
