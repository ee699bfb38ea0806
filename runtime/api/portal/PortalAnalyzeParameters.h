#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

#define TF_PORTAL_ANALYZE_PARAMETERS_PROPERTIES(X)                                                                     \
    X(QString, itemId, setItemId, itemid, toString(), setString)                                                       \
    X(PortalFileType, fileType, setFileType, filetype, toFileType(), setFileType)

// An uploaded item to analyse for publishing.
class PortalAnalyzeParameters : public PortalRestValue
{
public:
    PortalAnalyzeParameters();
    PortalAnalyzeParameters(const PortalRestValue& other);

    TF_PORTAL_ANALYZE_PARAMETERS_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)
};

} // namespace VexaRuntimeQt
