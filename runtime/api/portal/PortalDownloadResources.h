#pragma once

#include "portal/PortalResourceInfo.h"
#include "portal/PortalTask.h"

#include <QList>

namespace VexaRuntimeQt {

// The portal's resources, page by page.
class PortalDownloadResources : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadResources(QObject* parent = nullptr);

    void downloadResources(int start = 1, int num = 10);
    // Nothing is sent when the last reply has no further page.
    void downloadNextResources();
    // Nothing is sent when the last reply was the first page.
    void downloadPreviousResources();

    QList<PortalResourceInfo> resources() const;
    int limit() const;
    void setLimit(int limit);
    int start() const;
    void setStart(int start);
    int nextStart() const;
    void setNextStart(int nextStart);
    int total() const;
    void setTotal(int total);
    void processResponse() override;
};

} // namespace VexaRuntimeQt
