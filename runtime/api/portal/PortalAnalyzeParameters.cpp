#include "portal/PortalAnalyzeParameters.h"

namespace VexaRuntimeQt {

PortalAnalyzeParameters::PortalAnalyzeParameters() = default;

PortalAnalyzeParameters::PortalAnalyzeParameters(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalAnalyzeParameters, __VA_ARGS__)
TF_PORTAL_ANALYZE_PARAMETERS_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

} // namespace VexaRuntimeQt
