#pragma once

#include "portal/PortalAnalyzeParameters.h"
#include "portal/PortalTask.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

// Analyses an uploaded file for publishing; the reply suggests the publish
// parameters.
class PortalAnalyze : public PortalTask
{
    Q_OBJECT
public:
    explicit PortalAnalyze(QObject* parent = nullptr);

    void analyze(const PortalAnalyzeParameters& parameters);
    QVariantMap publishParameters() const;
    void setPublishParameters(const QVariantMap& parameters);
};

} // namespace VexaRuntimeQt
