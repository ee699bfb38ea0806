#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

#define TF_PORTAL_PUBLISH_ITEM_PARAMETERS_PROPERTIES(X)                                                                \
    X(PortalFileType, fileType, setFileType, filetype, toFileType(), setFileType)                                      \
    X(QString, itemId, setItemId, itemId, toString(), setString)                                                       \
    X(QString, outputType, setOutputType, outputType, toString(), setString)

// An uploaded item to publish as a hosted service.
class PortalPublishItemParameters : public PortalRestValue
{
public:
    PortalPublishItemParameters();
    PortalPublishItemParameters(const PortalRestValue& other);

    TF_PORTAL_PUBLISH_ITEM_PARAMETERS_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)

    // Sent as indented JSON text; text that is no JSON object reads as an
    // empty map.
    QVariantMap publishParameters() const;
    void setPublishParameters(const QVariantMap& parameters);
};

} // namespace VexaRuntimeQt
