#include "portal/PortalAddResourceParameters.h"

namespace VexaRuntimeQt {

PortalAddResourceParameters::PortalAddResourceParameters() = default;

PortalAddResourceParameters::PortalAddResourceParameters(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalAddResourceParameters, __VA_ARGS__)
TF_PORTAL_ADD_RESOURCE_PARAMETERS_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

} // namespace VexaRuntimeQt
