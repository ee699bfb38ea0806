#pragma once

#include <QString>

namespace VexaRuntimeQt {

// Says in the log that an object the application asked to open (a layer, a
// geodatabase, a locator, a network) could not be opened, with the error its
// own error property or signal carries: "<what> failed to load: <error>".
// A warning of Qt's default category, outside the runtime's own categories
// that its logging switch keeps quiet: an application that never reads the
// error would otherwise show an empty window and nothing to say why. Called
// once for each failure, where the object records it.
void log_load_failure(const QString& what, const QString& error);

} // namespace VexaRuntimeQt
