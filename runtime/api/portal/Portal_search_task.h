#pragma once

#include "portal/PortalSearchParameters.h"
#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// What the item, group and user searches share: sending a search to one
// portal path and paging through the matches by the reply's own figures
// ("start", "num", "nextStart", "total", "query").
class Portal_search_task : public PortalTask
{
    Q_OBJECT
public:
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

protected:
    explicit Portal_search_task(QObject* parent);

    // fresh_request: the task's request is reset before this one is sent.
    void search(const QString& path, const PortalSearchParameters& parameters, bool fresh_request = false);
    // The reply's query, the page after its own; false when there is none.
    bool next_page(PortalSearchParameters& parameters) const;
    // The reply's query, the page before its own; false on the first.
    bool previous_page(PortalSearchParameters& parameters) const;
};

} // namespace VexaRuntimeQt
