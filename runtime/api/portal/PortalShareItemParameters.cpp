#include "portal/PortalShareItemParameters.h"

namespace VexaRuntimeQt {

PortalShareItemParameters::PortalShareItemParameters() = default;

PortalShareItemParameters::PortalShareItemParameters(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalShareItemParameters, __VA_ARGS__)
TF_PORTAL_SHARE_ITEM_PARAMETERS_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

} // namespace VexaRuntimeQt
