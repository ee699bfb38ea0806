#include "portal/PortalAnalyze.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalAnalyze::PortalAnalyze(QObject* parent)
    : PortalTask(parent)
{ }

void PortalAnalyze::analyze(const PortalAnalyzeParameters& parameters)
{
    if (!portal_task_has_portal(*this))
        return;
    reset();
    portal_task_send(*this, PortalRequestMethodPost, portal_analyze_path(), parameters);
}

QVariantMap PortalAnalyze::publishParameters() const
{
    return responseValue().item(portal_key::publishParameters).toMap();
}

void PortalAnalyze::setPublishParameters(const QVariantMap& parameters)
{
    responseValue().item(portal_key::publishParameters).setValue(parameters);
}

} // namespace VexaRuntimeQt
