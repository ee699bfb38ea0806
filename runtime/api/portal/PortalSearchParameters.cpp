#include "portal/PortalSearchParameters.h"

namespace VexaRuntimeQt {

PortalSearchParameters::PortalSearchParameters() = default;

PortalSearchParameters::PortalSearchParameters(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_SEARCH_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalSearchParameters, __VA_ARGS__)
TF_PORTAL_SEARCH_PARAMETERS_PROPERTIES(TF_SEARCH_PROPERTY)
#undef TF_SEARCH_PROPERTY

} // namespace VexaRuntimeQt
