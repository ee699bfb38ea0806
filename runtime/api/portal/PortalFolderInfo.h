#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

// Its properties: X(Type, getter, setter, key, reader, writer).
#define TF_PORTAL_FOLDER_INFO_PROPERTIES(X)                                                                            \
    X(QDateTime, created, setCreated, created, toDateTime(), setDateTime)                                              \
    X(QString, folderId, setFolderId, id, toString(), setString)                                                       \
    X(QString, title, setTitle, title, toString(), setString)                                                          \
    X(QString, username, setUsername, username, toString(), setString)

// A folder of a user's content.
class PortalFolderInfo : public PortalRestValue
{
public:
    PortalFolderInfo();
    // A copy of the other value's object and upload parts.
    PortalFolderInfo(const PortalRestValue& other);

    TF_PORTAL_FOLDER_INFO_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)
};

} // namespace VexaRuntimeQt
