#pragma once

#include "portal/PortalTask.h"

namespace VexaRuntimeQt {

// One portal resource's content, kept as the response body.
class PortalDownloadResourceData : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalDownloadResourceData(QObject* parent = nullptr);

    void downloadResourceData(const QString& key);
};

} // namespace VexaRuntimeQt
