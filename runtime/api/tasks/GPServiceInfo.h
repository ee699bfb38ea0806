#pragma once

#include <QMetaType>

namespace VexaRuntimeQt {

// Named by the geoprocessor's signals; the services this system talks to
// give it no content yet.
class GPServiceInfo
{ };

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::GPServiceInfo)
