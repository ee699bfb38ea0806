#pragma once

#include <QMetaType>

namespace VexaRuntimeQt {

// Named by the geoprocessor's signals; the services this system talks to
// give it no content yet.
class GPTaskInfo
{ };

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::GPTaskInfo)
