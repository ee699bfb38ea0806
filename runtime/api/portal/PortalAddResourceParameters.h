#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

#define TF_PORTAL_ADD_RESOURCE_PARAMETERS_PROPERTIES(X)                                                                \
    X(QString, file, setFile, file, toString(), setString)                                                             \
    X(QString, fileContentPath, setFileContentPath, file, uploadPartPath(), setUploadPartPath)                         \
    X(QString, fileContentText, setFileContentText, file, uploadPartText(), setUploadPartText)                         \
    X(QString, key, setKey, key, toString(), setString)                                                                \
    X(QString, text, setText, text, toString(), setString)

// A portal resource to add: its name, key and text, or a file to upload.
class PortalAddResourceParameters : public PortalRestValue
{
public:
    PortalAddResourceParameters();
    PortalAddResourceParameters(const PortalRestValue& other);

    TF_PORTAL_ADD_RESOURCE_PARAMETERS_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)
};

} // namespace VexaRuntimeQt
